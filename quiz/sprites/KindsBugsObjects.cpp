// Coloured bugs and object composites.

#include "cocos2d.h"
#include "dom/BackgroundEdges.h"
#include "dom/DomUtils.h"
#include "realworld/RealWorldSceneStore.h"
#include "sprites/PotpourriSprite.h"
#include "sprites/SpriteKitSupport.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Common {

// ---------------------------------------------------------------- bugs

namespace {

// Body tinted with the code and the wings-and-eyes part (first frame) centred on it.
Sprite* twoPartBug(const std::string& body, const std::string& wings, const std::string& code) {
    // Both parts are looked up before either is used; if one is missing the result is null, which
    // the callers turn into a logged failure with the URI.
    Sprite* b = SpriteKit::picture(body);
    Sprite* w = SpriteKit::picture(wings);
    if (!b || !w) return nullptr;
    const Size s = b->getContentSize();
    // With the sprite's default centred anchor, half its own size puts its lower left corner on
    // the parent's origin: a 100 by 80 body goes to (50, 40). The other makers here place their
    // results the same way.
    b->setPosition(s.width / 2, s.height / 2);
    // The tint stays on the body, because cocos2d does not pass colour on to children unless told
    // to; the wings and eyes keep their own colours.
    b->setColor(Utilities::parseHexColor(code));
    w->setPosition(s.width / 2, s.height / 2);
    DomUtils::setSelector(w, "eye_and_wings");
    b->addChild(w);
    // Lets a fade of the body take the attached part along; by default a child keeps its own
    // opacity.
    b->setCascadeOpacityEnabled(true);
    return b;
}

}  // namespace

// Builds a two-part bug from the pictures of the scene in "sceneId" and animates its wings and
// eyes through three frames.
Node* PotpourriSprite::createBugColor(Url* u) {
    std::string code = SpriteKit::colorCode(u->getParam("color"));
    const std::string given = u->getParam("colorCode");
    // A ready "colorCode" wins over the code looked up from "color".
    if (!given.empty()) code = given;
    const std::string scene = u->getParam("sceneId");
    // The value becomes part of a file path twice, so it is checked before any path is built.
    if (!SpriteKit::isPlainToken(scene)) return SpriteKit::fail("\"sceneId\" is not a scene number", u->getUri());
    // For "sceneId" 161 the prefix is "common/scenes/scene161/rws161_".
    const std::string prefix = Utilities::format("common/scenes/scene{0}/rws{1}_", scene, scene);
    // "{0}" twice: the first call fills the prefix, the second the frame number.
    const std::string frames = Utilities::format("{0}bug_wing_eye_{0}.png", prefix);
    // The first frame's name is filled in here, while the pattern itself keeps its open "{0}" for
    // the animation call below.
    Sprite* body = twoPartBug(Utilities::format("{0}bug_body.png", prefix), Utilities::format(frames, "1"), code);
    if (!body) return SpriteKit::fail("no bug pictures", u->getUri());
    // The part is found again through the selector that twoPartBug gave it, so the two strings
    // must stay equal.
    SpriteKit::animateFrames(DomUtils::querySelector(body, "eye_and_wings"), frames, 3,
                             Utilities::getRandomNumberWithinRange(1, 4));
    return body;
}

// Same build as createBugColor, but from a fixed folder and without an animation: the first wing
// frame stays up, and "sceneId" and "colorCode" are not read.
Node* PotpourriSprite::createBug2Color(Url* u) {
    Sprite* body =
        twoPartBug("common/scenes/scene161/rws161_bug_body.png", "common/scenes/scene161/rws161_bug_wing_eye_1.png",
                   SpriteKit::colorCode(u->getParam("color")));
    if (!body) return SpriteKit::fail("no bug pictures", u->getUri());
    return body;
}

Node* PotpourriSprite::createBug3Color(Url* u) {
    const std::string code = SpriteKit::colorCode(u->getParam("color"));
    // The design number is drawn once and used in all the paths, so the body, eyes and wings
    // belong to the same bug.
    const std::string v = Utilities::itos(Utilities::getRandomNumberWithinRange(1, 5));
    const std::string scene = u->getParam("sceneId");
    Sprite* body = SpriteKit::picture(Utilities::format("common/scenes/scene190/rws190_bug_{0}_body.png", v));
    Sprite* eyes = SpriteKit::picture(Utilities::format("common/scenes/scene190/rws190_bug_{0}_eyes_1.png", v));
    Sprite* front = SpriteKit::picture(Utilities::format("common/scenes/scene190/rws190_bug_{0}_wing_front_1.png", v));
    Sprite* back = SpriteKit::picture(Utilities::format("common/scenes/scene190/rws190_bug_{0}_wing_back_1.png", v));
    if (!body || !eyes || !front || !back) return SpriteKit::fail("no pictures of bug design " + v, u->getUri());
    const Size s = body->getContentSize();
    body->setPosition(s.width / 2, s.height / 2);
    body->setColor(Utilities::parseHexColor(code));
    // A child with a negative z order is drawn before its parent, so the back wing lies behind the
    // body, while the front wing and then the eyes lie over it.
    const struct {
        Sprite* part;
        const char* selector;
        int z;
    } parts[] = {{eyes, "bug_eye", 3}, {front, "bug_wing_front", 2}, {back, "bug_wing_back", -1}};
    for (const auto& p : parts) {
        p.part->setPosition(s.width / 2, s.height / 2);
        DomUtils::setSelector(p.part, p.selector);
        body->addChild(p.part, p.z);
    }
    body->setCascadeOpacityEnabled(true);

    // Frames come from the folder "sceneId" names; an unusable or missing folder leaves the bug still.
    if (SpriteKit::isPlainToken(scene)) {
        const std::string prefix = Utilities::format("common/scenes/scene{0}/rws{1}", scene, scene);
        // One random number serves both wing animations, so front and back get the same start
        // value; the eyes draw their own.
        const int wingStart = Utilities::getRandomNumberWithinRange(1, 3);
        // Formatting fills the first "{0}" and the design and leaves the second "{0}" for the
        // frame number. With scene 190 and design 2 the pattern is
        // "common/scenes/scene190/rws190_bug_2_wing_front_{0}.png".
        SpriteKit::animateFrames(front, Utilities::format("{0}_bug_{1}_wing_front_{0}.png", prefix, v), 2, wingStart);
        SpriteKit::animateFrames(back, Utilities::format("{0}_bug_{1}_wing_back_{0}.png", prefix, v), 2, wingStart);
        SpriteKit::animateFrames(eyes, Utilities::format("{0}_bug_{1}_eyes_{0}.png", prefix, v), 2,
                                 Utilities::getRandomNumberWithinRange(1, 3));
    }
    return body;
}

// ---------------------------------------------------------------- object composites

Node* PotpourriSprite::createSceneSprite(Url* u) {
    const std::string id = u->getParam("id");
    // An empty id fails without asking the store.
    Sprite* scene = id.empty() ? nullptr : RealWorld::RealWorldSceneStore::getInstance()->getSceneSprite(id);
    if (!scene) return SpriteKit::fail("no scene \"" + id + "\"", u->getUri());
    const Size s = scene->getContentSize();
    scene->setPosition(s.width / 2, s.height / 2);
    // A scene is a page's background: its edges go on outwards, so a screen wider or taller than the
    // scene (the strip above a quiz area, a wide window's sides) shows no empty edge.
    bleedEdges(scene, 0.25f * s.width, 0.25f * s.height);
    return scene;
}

Node* PotpourriSprite::createSymbolMathButton(Url* u) {
    Sprite* button = SpriteKit::picture("common/chrome/quiz/math_symbols_background_set0_1.png");
    const std::string id = u->getParam("id");
    // The empty id is tested by itself because the joined name would never be empty; id "5" looks
    // up "symbols_math_set3_5".
    Sprite* symbol = id.empty() ? nullptr : SpriteKit::objectPicture("symbols_math_set3_" + id);
    if (!button || !symbol) return SpriteKit::fail("no button or symbol picture", u->getUri());
    const Size s = button->getContentSize();
    button->setPosition(s.width / 2, s.height / 2);
    symbol->setPosition(s.width / 2, s.height / 2);
    button->addChild(symbol);
    return button;
}

// Tints one object picture. The colour comes from one of three sources: a random draw for "rand",
// a lookup for any other non-empty "color", or the raw "colorcode" when "color" is empty.
Node* PotpourriSprite::createColorSprite(Url* u) {
    const std::string colour = u->getParam("color");
    const int opacity = SpriteUri::intParam(u, "opacity", 255);
    std::string code = SpriteKit::kBlack;
    if (colour == "rand") {
        code = SpriteKit::randomColorCode();
        const std::string except = u->getParam("except");
        if (!except.empty() && SpriteKit::colorCode(except) == code) code = SpriteKit::yellow();
    } else if (!colour.empty()) {
        code = SpriteKit::colorCode(colour);
    } else {
        code = u->getParam("colorcode");
    }
    Sprite* pic = SpriteKit::objectPicture(u->getParam("id"));
    if (!pic) return SpriteKit::fail("no picture for \"id\"", u->getUri());
    const Size s = pic->getContentSize();
    pic->setPosition(s.width / 2, s.height / 2);
    pic->setColor(Utilities::parseHexColor(code));
    // Just the low eight bits count: 255 is opaque, 256 becomes 0 and 300 becomes 44.
    pic->setOpacity(static_cast<uint8_t>(opacity & 0xff));
    return pic;
}

Node* PotpourriSprite::createSpriteWithFrame(Url* u) {
    Sprite* frame = SpriteKit::picture(u->getParam("frame"));
    Sprite* image = SpriteKit::picture(u->getParam("image"));
    if (!frame || !image) return SpriteKit::fail("no frame or image picture", u->getUri());
    const Size f = frame->getContentSize();
    frame->setPosition(f.width / 2, f.height / 2);
    image->setPosition(f.width / 2, f.height / 2);
    // This scales the image's own size and does not fit it to the frame: a 100 wide image in a 100
    // wide frame shows 80 wide with 10 free on each side, and a larger one may reach past the
    // edge.
    image->setScale(0.8f);
    frame->addChild(image);
    return frame;
}

Node* PotpourriSprite::createSpriteInsideBubble(Url* u) {
    std::string bubbleUri = u->getParam("bubbleUri");
    const std::string spriteColour = u->getParam("spriteColor");
    // A direct "bubbleUri" wins; the object id is looked up when that is empty.
    if (bubbleUri.empty()) bubbleUri = SpriteKit::objectImagePath(u->getParam("bubbleObjId"));
    Sprite* bubble = SpriteKit::picture(bubbleUri);
    Sprite* object = SpriteKit::objectPicture(u->getParam("spriteObjId"));
    if (!bubble || !object) return SpriteKit::fail("no bubble or object picture", u->getUri());
    // 200 of 255 is about 78 percent, so the bubble shows through the object.
    object->setOpacity(200);
    const Size s = bubble->getContentSize();
    if (!spriteColour.empty()) object->setColor(Utilities::parseHexColor(spriteColour));
    // Bubble and object become siblings in this box rather than parent and child, so colour or
    // opacity set on one does not touch the other.
    Sprite* container = SpriteKit::invisibleBox(s, true);
    DomUtils::setSelector(bubble, "bubble");
    DomUtils::setSelector(object, "objectInsideBubble");
    bubble->setPosition(s.width / 2, s.height / 2);
    object->setPosition(s.width / 2, s.height / 2);
    // The z orders, not the order of these calls, put the object in front of the bubble.
    container->addChild(bubble, 20);
    container->addChild(object, 100);
    container->setPosition(s.width / 2, s.height / 2);
    return container;
}

Node* PotpourriSprite::createSpriteInsideSprite(Url* u) {
    const std::string backPath = SpriteKit::objectImagePath(u->getParam("ObjectIdOut"));
    const std::string frontPath = SpriteKit::objectImagePath(u->getParam("ObjectIdIn"));
    Sprite* back = SpriteKit::picture(backPath);
    Sprite* front = nullptr;
    // The path is checked before loading because the front picture is made directly from the file,
    // either as it is or as a shadow.
    if (!frontPath.empty() && FileUtils::getInstance()->isFileExist(frontPath)) {
        // Just the exact text "true" asks for the shadow, which is black at alpha 100 of 255.
        front = u->getParam("ShadowCoreElement") == "true"
                    ? Utilities::createSpriteShadow(frontPath, Color4B(0, 0, 0, 100))
                    : Sprite::create(frontPath);
    }
    if (!back || !front) return SpriteKit::fail("no back or front picture", u->getUri());
    const Size s = back->getContentSize();
    Sprite* container = SpriteKit::invisibleBox(s, true);
    DomUtils::setSelector(back, "objectOut");
    DomUtils::setSelector(front, "objectIn");
    container->setPosition(s.width / 2, s.height / 2);
    back->setPosition(s.width / 2, s.height / 2);
    front->setPosition(s.width / 2, s.height / 2);
    // As in the bubble sprite, the z orders keep the inner object in front.
    container->addChild(back, 20);
    container->addChild(front, 100);
    return container;
}

}  // namespace Common
}  // namespace QvApp
