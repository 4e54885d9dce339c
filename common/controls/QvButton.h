#pragma once

#include <functional>
#include <string>

#include "controls/div.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Controls {

using ButtonHandler = void (cocos2d::Ref::*)(cocos2d::Ref*);

// An image button. A tap sends the button's URI to ProtocolHandler::execute (which also opens
// http(s) links through the platform); an empty URI does nothing. The "WithLayer" forms put the
// image on a touch area a little larger than the image. The button's name is kept as node data
// "CustomUserData" (a std::string*).
// The box is only where a tap lands: it never paints, whatever colour or opacity the button gets.
// The button's opacity is its picture's (and its other children's): setOpacity(100) fades the
// picture, not a backing behind it.
class QvButton : public div {
public:
    static QvButton* createButton(const std::string& name, const std::string& image, const std::string& uri);
    static QvButton* createButtonWithLayer(const std::string& name, const std::string& image, const std::string& uri);
    // A tap calls (target->*handler)(button).
    static QvButton* createButtonWithLayer(const std::string& name, const std::string& image, cocos2d::Ref* target,
                                           ButtonHandler handler);

    // A button that opens `uri`, whose picture is decoded only while it is shown (setPictureShown):
    // until then it has the picture's size, read from the file's header, and draws nothing. For a
    // long strip of pictures of which a screenful shows at a time. A picture whose header cannot be
    // read is loaded at once, as createButton does.
    static QvButton* createButtonWithDeferredPicture(const std::string& name, const std::string& image,
                                                     const std::string& uri);
    // Shows the deferred picture (decoding it), or hides it and lets the texture cache drop it when
    // nothing else draws it. No effect on a button made otherwise.
    void setPictureShown(bool shown);
    bool isPictureShown() const { return !_deferred || _pictureShown; }

    // Replaces what a tap does.
    void onClick(std::function<void()> callback) { div::onClick(std::move(callback)); }
    cocos2d::Sprite* getButtonCore() const { return _core; }
    const std::string& getUri() const { return _uri; }
    const std::string& getButtonName() const { return _name; }

    void draw(cocos2d::Renderer* renderer, const cocos2d::Mat4& transform, uint32_t flags) override;

protected:
    void updateColor() override;

private:
    bool initButton(const std::string& name, const std::string& image, float touchMargin, bool deferPicture = false);
    // A button that opens `uri` through the protocol router when tapped.
    static QvButton* createWithUri(const std::string& name, const std::string& image, const std::string& uri,
                                   float touchMargin, bool deferPicture = false);
    cocos2d::Sprite* _core = nullptr;
    std::string _name;
    std::string _uri;
    std::string _deferredImage;
    bool _deferred = false;
    bool _pictureShown = false;
};

}  // namespace Controls
}  // namespace QvApp
