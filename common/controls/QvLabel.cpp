/*
 * Builds TrueType labels for the app's text styles. Each style maker picks a face from Fonts and
 * hands it to createLabel, the one place that calls the engine. Makers that take no dimensions
 * leave the box and both alignments to the defaults declared in the header. The labels come back
 * autoreleased, so the caller must add one to a parent or retain it to keep it.
 */
#include "controls/QvLabel.h"

namespace QvApp {
namespace Controls {

cocos2d::Label* QvLabel::createLabel(const std::string& text, const std::string& font, float size,
                                     const cocos2d::Size& dimensions, cocos2d::TextHAlignment hAlign,
                                     cocos2d::TextVAlignment vAlign) {
    // An empty font name becomes the regular text face here. The result is null when the font file
    // cannot be loaded.
    return cocos2d::Label::createWithTTF(text, font.empty() ? Fonts::text() : font, size, dimensions, hAlign, vAlign);
}

cocos2d::Label* QvLabel::createTextLabel(const std::string& text, float size) { return createLabel(text, Fonts::text(), size); }
cocos2d::Label* QvLabel::createBoldTextLabel(const std::string& text, float size) {
    return createLabel(text, Fonts::textBold(), size);
}
cocos2d::Label* QvLabel::createTitleLabel(const std::string& text, float size) { return createLabel(text, Fonts::title(), size); }
cocos2d::Label* QvLabel::createQuizTextLabel(const std::string& text, float size) {
    return createLabel(text, Fonts::quizText(), size);
}
cocos2d::Label* QvLabel::createQuizTextBoldLabel(const std::string& text, float size) {
    return createLabel(text, Fonts::quizTextBold(), size);
}
cocos2d::Label* QvLabel::createQuizTitleLabel(const std::string& text, float size) {
    return createLabel(text, Fonts::quizTitle(), size);
}
cocos2d::Label* QvLabel::createTextLabelWithDimensions(const std::string& text, float size, const cocos2d::Size& dims) {
    return createLabel(text, Fonts::text(), size, dims);
}
cocos2d::Label* QvLabel::createBoldTextLabelWithDimensions(const std::string& text, float size,
                                                           const cocos2d::Size& dims) {
    return createLabel(text, Fonts::textBold(), size, dims);
}

}  // namespace Controls
}  // namespace QvApp
