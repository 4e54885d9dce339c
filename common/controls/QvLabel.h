/*
 * Pairs a table of font paths with static makers that turn text and a size into a cocos2d label.
 * Nothing here holds state: a style maker asks Fonts for its path on each call, so a style changes
 * face by editing one entry.
 */
#pragma once

#include <string>

#include "2d/Label.h"

namespace QvApp {
namespace Controls {

// Font files of the label families (Andika, the reading face; DejaVu covers what it lacks).
class Fonts {
public:
    // Also the face createLabel takes for an empty font name, so a change here reaches those
    // labels too.
    static std::string text() { return "fonts/Andika-Regular.ttf"; }
    static std::string textBold() { return "fonts/Andika-Bold.ttf"; }
    static std::string title() { return "fonts/Andika-Bold.ttf"; }
    // The quiz entries repeat the files above, but being separate they can change without touching
    // the other labels.
    static std::string quizText() { return "fonts/Andika-Regular.ttf"; }
    static std::string quizTextBold() { return "fonts/Andika-Bold.ttf"; }
    static std::string quizTitle() { return "fonts/Andika-Bold.ttf"; }
    static std::string fallback() { return "fonts/DejaVuSans.ttf"; }
};

// Label makers, one per font family.
class QvLabel {
public:
    static cocos2d::Label* createTextLabel(const std::string& text, float size);
    static cocos2d::Label* createBoldTextLabel(const std::string& text, float size);
    static cocos2d::Label* createTitleLabel(const std::string& text, float size);
    static cocos2d::Label* createQuizTextLabel(const std::string& text, float size);
    static cocos2d::Label* createQuizTextBoldLabel(const std::string& text, float size);
    static cocos2d::Label* createQuizTitleLabel(const std::string& text, float size);
    // Size::ZERO sets no box: the label grows with its text. With a width of 300, lines wrap at
    // 300 and the alignments place the text inside the box.
    static cocos2d::Label* createLabel(const std::string& text, const std::string& font, float size,
                                       const cocos2d::Size& dimensions = cocos2d::Size::ZERO,
                                       cocos2d::TextHAlignment hAlign = cocos2d::TextHAlignment::CENTER,
                                       cocos2d::TextVAlignment vAlign = cocos2d::TextVAlignment::CENTER);
    static cocos2d::Label* createTextLabelWithDimensions(const std::string& text, float size,
                                                         const cocos2d::Size& dimensions);
    static cocos2d::Label* createBoldTextLabelWithDimensions(const std::string& text, float size,
                                                             const cocos2d::Size& dimensions);
};

}  // namespace Controls
}  // namespace QvApp
