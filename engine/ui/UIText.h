#pragma once

#include <string>

#include "base/Types.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

// A text widget over a Label. The font name is a TrueType file when it ends in ".ttf", otherwise a
// system font name. The content size follows the text (or the text area size, when one is set).
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& color);
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    bool init() override;
    virtual bool init(const std::string& textContent, const std::string& fontName, float fontSize);
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Text() = default;
    ~Text() override = default;

    void initRenderer() override;
    void onSizeChanged() override;
    // The label's size changed: the widget follows it (unless sized by hand) and recentres it.
    void labelScaleChangedWithSize();

    Label* _labelRenderer = nullptr;
    std::string _fontName = "Thonburi";
    float _fontSize = 10.0f;
};

}  // namespace ui
}  // namespace cocos2d
