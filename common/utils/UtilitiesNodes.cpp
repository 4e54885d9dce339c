/*
 * Supplies scenes with screen measurements, frame animations, tinted silhouettes, hint movements
 * and ready-made buttons. Screen shape is judged from the ratio of the window frame, while
 * placement works in the director's visible size and origin. Animation requests from the different
 * overloads end in a single builder, and picture overlays go from an object id through its stored
 * path to a sprite scaled to fit. The object overlay and the hand hint attach themselves to the
 * node they are given, while the bar and the buttons come back without a parent for the caller to
 * add. Several builders return null when their input or picture is missing.
 */
#include <algorithm>
#include <cmath>

#include "2d/Animation.h"
#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "base/Log.h"
#include "controls/QvButton.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/Image.h"
#include "renderer/TextureCache.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

namespace {
// Width is the baseline for the side margin and height the baseline for the banner conversion, so
// changing either shifts layouts.
const cocos2d::Size kDesignSize(568.0f, 320.0f);

// Divides the long side by the short one, so portrait and landscape give the same ratio. Without a
// GL view the director's window size stands in.
float frameRatio() {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::Size s = director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : director->getWinSize();
    if (s.height <= 0) return 16.0f / 9.0f;
    return std::max(s.width, s.height) / std::min(s.width, s.height);
}

// Index of the nearest screen shape: 0 4:3, 1 3:2, 2 16:9, 3 2:1, 4 19:9.
int nearestShape() {
    // The ratios are about 1.33, 1.5, 1.78, 2 and 2.11, and the order must match the indices
    // tested by the isAspect methods. A ratio of 2.05 is 0.05 from 2:1 and 0.061 from 19:9, so it
    // gives 3. Ratios beyond either end fall to the end entry.
    const float shapes[] = {4.0f / 3, 3.0f / 2, 16.0f / 9, 2.0f, 19.0f / 9};
    float r = frameRatio();
    int best = 0;
    for (int i = 1; i < 5; ++i)
        if (std::fabs(shapes[i] - r) < std::fabs(shapes[best] - r)) best = i;
    return best;
}
}  // namespace

cocos2d::Size Utilities::getVisibleSize() { return cocos2d::Director::getInstance()->getVisibleSize(); }
cocos2d::Vec2 Utilities::getVisibleOrigin() { return cocos2d::Director::getInstance()->getVisibleOrigin(); }
cocos2d::Size Utilities::getWinSize() { return cocos2d::Director::getInstance()->getWinSize(); }
cocos2d::Size Utilities::getBgSize() { return kDesignSize; }

// These four tests compare the same index, so at most one is true. On a screen nearest to 16:9 all
// four are false.
bool Utilities::isAspect4by3() { return nearestShape() == 0; }
bool Utilities::isAspect3by2() { return nearestShape() == 1; }
bool Utilities::isAspect2by1() { return nearestShape() == 3; }
bool Utilities::isAspect19by9() { return nearestShape() == 4; }

// Gives the width on each side that lies beyond a 16:9 area of the visible height. For 676 x 320
// that area is 568.9 wide, leaving about 53.6 per side. Screens nearest to 2:1 get 0 although they
// are wider than 16:9 too.
float Utilities::getVisWidthAdjIf19by9() {
    if (!isAspect19by9()) return 0.0f;
    cocos2d::Size v = getVisibleSize();
    return std::max(0.0f, (v.width - v.height * 16.0f / 9.0f) / 2.0f);
}

// Measures against the design width whatever the screen shape: a visible width of 640 gives 36 per
// side, and a width of 568 or less gives 0.
float Utilities::getVisibleWidthAdjustmentFactor() {
    return std::max(0.0f, (getVisibleSize().width - kDesignSize.width) / 2.0f);
}

// Subtracted from the back button's y, so a positive value would lower the button.
float Utilities::getNavButtonsYOffset() { return 0.0f; }

// The smaller ratio wins, so the whole content fits without distortion: 200 x 100 in a 100 x 100
// box gives 0.5. Small content is enlarged, 50 x 50 in 100 x 200 giving 2. Empty content gives 1
// instead of a division by zero.
float Utilities::getScaleF(const cocos2d::Size& content, const cocos2d::Size& box) {
    if (content.width <= 0 || content.height <= 0) return 1.0f;
    return std::min(box.width / content.width, box.height / content.height);
}

// A picture that can't be loaded reports a zero size, for which getScaleF answers 1.
cocos2d::Size Utilities::getSpriteDimensions(const std::string& path) {
    cocos2d::Sprite* s = cocos2d::Sprite::create(path);  // textures are cached: the picture loads once
    return s ? s->getContentSize() : cocos2d::Size::ZERO;
}

cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<std::string>& framePaths,
                                                        const cocos2d::Size& size, float delay, int loops,
                                                        bool restore) {
    std::vector<cocos2d::SpriteFrame*> frames;
    for (const auto& path : framePaths) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(path);
        // A failed picture is skipped, which also shortens the run: five paths with one missing at
        // a 0.1 s delay play for 0.4 s per loop.
        if (!s) continue;
        cocos2d::SpriteFrame* f = s->getSpriteFrame();
        // The other two overloads pass a zero size, which leaves each frame with its own
        // dimensions.
        if (f && size.width > 0 && size.height > 0) f->setOriginalSize(size);
        if (f) frames.push_back(f);
    }
    if (frames.empty()) {
        cocos2d::log("Utilities::createAnimateFromFrameList: no frame could be loaded");
        return nullptr;
    }
    cocos2d::Animation* animation = cocos2d::Animation::createWithSpriteFrames(frames, delay);
    // Clamping before the cast matters: -1 as an unsigned count would mean over four billion
    // loops.
    animation->setLoops(static_cast<unsigned int>(std::max(1, loops)));
    animation->setRestoreOriginalFrame(restore);
    return cocos2d::Animate::create(animation);
}

cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<std::string>& framePaths, float delay,
                                                        int loops, bool restore) {
    return createAnimateFromFrameList(framePaths, cocos2d::Size::ZERO, delay, loops, restore);
}

// Null entries are dropped and the remaining pictures keep their order.
cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<Schema::RealWorldObjectSchema*>& frames,
                                                        float delay, int loops, bool restore) {
    std::vector<std::string> paths;
    for (auto* o : frames)
        if (o) paths.push_back(o->imagePath);
    return createAnimateFromFrameList(paths, cocos2d::Size::ZERO, delay, loops, restore);
}

cocos2d::Sprite* Utilities::createSpriteShadow(const std::string& path, const cocos2d::Color4B& color) {
    // The picture's shape in white (its alpha kept), made once per file, tinted with the colour: a
    // flat silhouette in exactly that colour. The colour's alpha becomes the sprite's opacity.
    const std::string fullPath = path.empty() ? std::string() : cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    // The prefix keeps the whitened texture apart from the file's ordinary one, so normal sprites
    // don't turn white. The colour isn't part of the key because the tint is set per sprite,
    // letting differently coloured shadows share one texture.
    const std::string key = "silhouette#" + fullPath;
    auto* cache = cocos2d::TextureCache::getInstance();
    cocos2d::Texture2D* texture = cache->getTextureForKey(key);
    if (!texture) {
        auto* image = new cocos2d::Image();
        if (image->initWithImageFile(fullPath)) {
            unsigned char* p = image->getData();
            const int bpp = image->getBytesPerPixel();
            // White premultiplied by the pixel's alpha, as the decoder leaves pictures with alpha.
            const bool premultiplied = image->hasAlpha() && image->isPremultipliedAlpha();
            const ssize_t count = static_cast<ssize_t>(image->getWidth()) * image->getHeight();
            for (ssize_t i = 0; i < count; ++i, p += bpp) {
                // A premultiplied pixel with alpha 128 becomes 128 in all three colour channels,
                // which is half-transparent white. Writing 255 there would exceed the alpha and
                // brighten soft edges.
                const unsigned char white = premultiplied ? p[3] : 255;
                p[0] = p[1] = p[2] = white;
            }
            texture = cache->addImage(image, key);
        }
        // Balances the new above, whether or not the file could be decoded.
        image->release();
    }
    if (!texture) return nullptr;
    cocos2d::Sprite* s = cocos2d::Sprite::createWithTexture(texture);
    if (!s) return nullptr;
    s->setColor(cocos2d::Color3B(color.r, color.g, color.b));
    s->setOpacity(color.a);
    return s;
}

// The scale at the time of the call is what each pulse returns to, so call this while the node is
// at rest. A node at 0.8 swells to 0.92 and back in half a second.
void Utilities::showHintZoom(cocos2d::Node* node, int times) {
    if (!node) return;
    float s = node->getScale();
    auto* pulse = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.25f, s * 1.15f), cocos2d::ScaleTo::create(0.25f, s));
    node->runAction(cocos2d::Repeat::create(pulse, static_cast<unsigned int>(std::max(1, times))));
}

void Utilities::showHintTilt(cocos2d::Node* node) {
    if (!node) return;
    float r = node->getRotation();
    // From 30 degrees the node goes to 20, then 40, then back to 30. The middle leg covers twice
    // the angle in twice the time, so the speed stays even.
    node->runAction(cocos2d::Sequence::create(cocos2d::RotateTo::create(0.15f, r - 10), cocos2d::RotateTo::create(0.3f, r + 10),
                                              cocos2d::RotateTo::create(0.15f, r)));
}

// An unknown id gives an empty string, which overlapImage takes as having no picture.
std::string Utilities::getRealWorldObjectUriFromObjId(const std::string& id) {
    auto* o = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    return o ? o->imagePath : "";
}

cocos2d::Node* Utilities::overlapImage(cocos2d::Node* node, const std::string& objectId) {
    if (!node) return nullptr;
    std::string path = getRealWorldObjectUriFromObjId(objectId);
    cocos2d::Sprite* mark = path.empty() ? nullptr : cocos2d::Sprite::create(path);
    if (!mark) return nullptr;
    const cocos2d::Size& s = node->getContentSize();
    // The mark becomes a child of the node, so its position is in the node's own coordinates,
    // measured from the lower left corner.
    mark->setPosition(cocos2d::Vec2(s.width / 2, s.height / 2));
    mark->setScale(getScaleF(mark->getContentSize(), s));
    node->addChild(mark, 10);
    return mark;
}

cocos2d::Node* Utilities::getTopBarForAdsSafety(const std::string& hexColor) {
    cocos2d::Size v = getVisibleSize();
    cocos2d::Vec2 o = getVisibleOrigin();
    // A banner is 50 pixels tall on the medium screen class (768 pixels for the 320-point height).
    const float height = 50.0f * kDesignSize.height / 768.0f;
    auto* bar = cocos2d::LayerColor::create(parseHexColor4B(hexColor), v.width, height);
    // A layer is placed by its lower left corner, so its height is taken off the top edge. The bar
    // is about 20.8 points tall, which puts it at y 299.2 on a 320-point screen with origin 0.
    bar->setPosition(cocos2d::Vec2(o.x, o.y + v.height - height));
    DomUtils::setSelector(bar, "topBarForAdsSafety");
    return bar;
}

cocos2d::Node* Utilities::createActivityNavigationMenu(std::function<void()> fn) {
    auto* button = Controls::QvButton::createButton("back", AssetStore::Image_Common_Button_Back, "");
    if (!button) return nullptr;
    button->onClick(std::move(fn));
    cocos2d::Size v = getVisibleSize();
    cocos2d::Vec2 o = getVisibleOrigin();
    cocos2d::Size s = button->getContentSize();
    // The position is the button's centre, so half its size is added to the 8-point margin. A 48 x
    // 48 button on a 568 x 320 screen with origin 0 lands at (32, 288).
    button->setPosition(cocos2d::Vec2(o.x + s.width / 2 + 8, o.y + v.height - s.height / 2 - 8 - getNavButtonsYOffset()));
    DomUtils::setSelector(button, "activityNavigationBack");
    return button;
}

cocos2d::EventListenerKeyboard* Utilities::addBackKeyListeners(cocos2d::Node* node, std::function<void()> fn) {
    if (!node) return nullptr;
    // The number is taken once at registration and captured by the handler. A key release reaches
    // the callback only while the navigator's current priority equals it.
    int priority = Services::Navigator::useBackkeyPriority();
    auto* listener = cocos2d::EventListenerKeyboard::create();
    listener->onKeyReleased = [priority, fn](cocos2d::EventKeyboard::KeyCode key, cocos2d::Event*) {
        if (key != cocos2d::EventKeyboard::KeyCode::KEY_BACK) return;
        if (Services::Navigator::getCurrentBackkeyPriority() != priority) return;
        if (fn) fn();
    };
    // Scene graph priority ties the listener to the node, so it is removed when the node is
    // cleaned up.
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

cocos2d::Node* Utilities::addHandHintToClickArea(cocos2d::Node* node) {
    if (!node) return nullptr;
    cocos2d::Sprite* hand = cocos2d::Sprite::create("common/chrome/app/hand.png");
    if (!hand) return nullptr;
    const cocos2d::Size& s = node->getContentSize();
    hand->setPosition(cocos2d::Vec2(s.width * 0.6f, s.height * 0.3f));
    DomUtils::setSelector(hand, "handHint");
    // The scales are absolute, so the hand beats between 0.85 and 1 whatever the size of the
    // node's content.
    auto* tap = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.4f, 0.85f), cocos2d::ScaleTo::create(0.4f, 1.0f));
    hand->runAction(cocos2d::RepeatForever::create(tap));
    // Order 100 draws the hand above a mark from overlapImage, which uses 10.
    node->addChild(hand, 100);
    return hand;
}

cocos2d::Node* Utilities::createStickerButton(const std::string& image) {
    return Controls::QvButton::createButtonWithLayer("sticker", image.empty() ? AssetStore::Image_Common_Sticker_Button : image,
                                                     "appprotocol://stickers");
}

cocos2d::Node* Utilities::createParentsControlButton(const std::string& imageOrUrl) {
    std::string image = imageOrUrl.empty() ? AssetStore::Image_Common_Parents_Button : imageOrUrl;
    // The parents' corner is only ever reached through the router, which puts the gate first.
    return Controls::QvButton::createButtonWithLayer("parents", image, "appprotocol://page?id=Corvane.ParentPageScene");
}

// The logo is created either way; the configuration only decides whether it carries an address.
cocos2d::Node* Utilities::createQVLogoButton() {
    bool clickable = Services::AppManager::get()->getConfigInstance()->isQVBrandingLogoClickable();
    return Controls::QvButton::createButton("logo", AssetStore::Image_App_HomePage_logo, clickable ? "appprotocol://moreapps" : "");
}

cocos2d::Node* Utilities::createSoundButtonCore() {
    auto* audio = Services::AudioManager::getInstance();
    // The toggle starts from the manager's present state, and its callback holds a plain pointer,
    // so the manager must outlive the button.
    return Controls::ToggleButtonV2::create(AssetStore::Image_Common_Sound_On, AssetStore::Image_Common_Sound_Off,
                                            [audio](bool on) { audio->setSoundOn(on); }, audio->isSoundOn());
}

cocos2d::Node* Utilities::createMusicButtonCore() {
    auto* audio = Services::AudioManager::getInstance();
    return Controls::ToggleButtonV2::create(AssetStore::Image_Common_Music_On, AssetStore::Image_Common_Music_Off,
                                            [audio](bool on) { audio->setMusicOn(on); }, audio->isMusicOn());
}

}  // namespace Common
}  // namespace QvApp
