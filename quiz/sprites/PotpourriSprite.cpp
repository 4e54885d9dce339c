/*
 * Turns a picture string into a displayable sprite, and composes such strings from typed values. A
 * caller makes an empty sprite with create(), then passes it one string through initWithUri().
 * That parses the string into the member url and either loads a plain image file or looks the kind
 * up in SpriteUri, uses the row number to pick a builder method, and adopts the node it returns as
 * a child. The static get...Uri() functions work the other way: they need no sprite and return
 * text that initWithUri() can take later. The kind names and parameter keys in that text are the
 * only link between the two halves.
 */
#include "sprites/PotpourriSprite.h"

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "sprites/SpriteKitSupport.h"
#include "sprites/SpriteUri.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Common {

// First half of a two-step construction: the result is a valid but empty sprite, and initWithUri()
// gives it content. It is autoreleased, so the caller must add it to a parent or retain it if it
// is to outlive the current frame.
PotpourriSprite* PotpourriSprite::create() {
    auto* sprite = new (std::nothrow) PotpourriSprite();
    // A failed allocation gives null here because of nothrow, and then falls through to the delete
    // below, which does nothing on null.
    if (sprite && sprite->Sprite::init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// The sprite owns url. The header only forward-declares Url, so this destructor has to stay in a
// source file that includes utils/Url.h, or the delete would act on an incomplete type. A sprite
// that never reached initWithUri() deletes null, which has no effect.
PotpourriSprite::~PotpourriSprite() { delete url; }

// Maps a kind's row number to the method that builds it: row 0 gives createBubbleNumber, row 53
// gives createSpaceshipNumber. A row below 0 or at or above SpriteUri::kindCount() gives null. A
// new kind must go in at the same position here and in SpriteUri's table, as position is all that
// ties a name to its builder.
PotpourriSprite::Builder PotpourriSprite::builderForRow(int row) {
    // Same order as the kind table of SpriteUri.
    static const Builder builders[] = {
        &PotpourriSprite::createBubbleNumber,
        &PotpourriSprite::createBalloonNumber,
        &PotpourriSprite::createUfoNumber,
        &PotpourriSprite::createBubbleAlphabet,
        &PotpourriSprite::createBubbleShape,
        &PotpourriSprite::createBalloonAlphabet,
        &PotpourriSprite::createBalloonBoldAlphabet,
        &PotpourriSprite::createBalloonBoldNumber,
        &PotpourriSprite::createUfoAlphabet,
        &PotpourriSprite::createBalloonColor,
        &PotpourriSprite::createBalloonColor2,
        &PotpourriSprite::createBugColor,
        &PotpourriSprite::createBug2Color,
        &PotpourriSprite::createBug3Color,
        &PotpourriSprite::createSceneSprite,
        &PotpourriSprite::createSymbolMathButton,
        &PotpourriSprite::createColorSprite,
        &PotpourriSprite::createGridSprite,
        &PotpourriSprite::createSpriteOp,
        &PotpourriSprite::createParamSprite,
        &PotpourriSprite::createBorderGrid,
        &PotpourriSprite::createRectangleSprite,
        &PotpourriSprite::createCircleSprite,
        &PotpourriSprite::createCountSprite,
        &PotpourriSprite::createRectMaskSprite,
        &PotpourriSprite::createMaskSprite,
        &PotpourriSprite::createWoodenLogSprite,
        &PotpourriSprite::createFlowerPlantSprite,
        &PotpourriSprite::createArrowSprite,
        &PotpourriSprite::createNumberLine,
        &PotpourriSprite::createPanStrip,
        &PotpourriSprite::createBalanceSprite,
        &PotpourriSprite::createCardAlphabet,
        &PotpourriSprite::createStickerAlphabet,
        &PotpourriSprite::createSpriteSlice,
        &PotpourriSprite::createSpriteWithText,
        &PotpourriSprite::createSpriteWithColoredText,
        &PotpourriSprite::createSpriteWithTextOnly,
        &PotpourriSprite::createSpriteWithFrame,
        &PotpourriSprite::createSpriteInsideBubble,
        &PotpourriSprite::createSpriteInsideSprite,
        &PotpourriSprite::createBundleSprite,
        &PotpourriSprite::createColorballSprite,
        &PotpourriSprite::createJigsawSprite,
        &PotpourriSprite::createTickTockClock,
        &PotpourriSprite::createAlienSpaceship,
        &PotpourriSprite::createFishesInBubble,
        &PotpourriSprite::createTextOnly,
        &PotpourriSprite::createReplicateSprite,
        &PotpourriSprite::createTensAndOnesBeadSprite,
        &PotpourriSprite::createNumberNamesOption,
        &PotpourriSprite::createJ3lRectMaskSprite,
        &PotpourriSprite::createSpaceshipAlphabet,
        &PotpourriSprite::createSpaceshipNumber,
    };
    // Checks the length of this table only. Two swapped entries still compile and would make one
    // kind draw another, and the bound in the next line comes from SpriteUri, so both tables must
    // change together.
    static_assert(sizeof(builders) / sizeof(builders[0]) == 54, "one builder per kind");
    return row >= 0 && row < SpriteUri::kindCount() ? builders[row] : nullptr;
}

// Parses the string, then takes one of two paths: a plain file loads into this sprite itself,
// while a composite becomes a child node. A second call would add a second child with the same
// tag, hence the rule to call it once.
bool PotpourriSprite::initWithUri(const char* uri) {
    // A std::string must not be built from a null pointer, so null is treated as empty text.
    const std::string text = uri ? uri : "";
    delete url;
    // Kept as a member on both paths, so getUrl() returns the parsed form even for a plain file
    // name or an unknown kind.
    url = new Url(text);

    if (url->getProtocol() != SpriteUri::kProtocol) {
        // An ordinary image sprite of that file; a missing file leaves it empty (the engine logs it).
        Sprite::initWithFile(text);
        return true;
    }

    const int row = SpriteUri::findKind(url->getHostName());
    Node* node = nullptr;
    if (row < 0) {
        SpriteKit::fail("unknown sprite kind \"" + url->getHostName() + "\"", text);
    } else {
        // The builder runs on this very sprite, so it can also set members such as variantName. It
        // only borrows url, which the sprite goes on owning.
        node = (this->*builderForRow(row))(url);
    }
    if (!node) return true;  // an empty sprite of size zero; the builder logged why

    // The tag lets other code fetch the built node with getChildByTag(kBuiltChildTag) without
    // knowing its type.
    node->setTag(kBuiltChildTag);
    // The size is read once, so later changes to the child's size do not reach this sprite. No
    // position is set here either, so the builder must place its node: a 100 by 80 node with a
    // centred anchor fills the box only when it sits at (50, 40).
    const Size size = node->getContentSize();
    // This sprite draws no picture of its own on this path, so without cascading, a fade or
    // setOpacity() on it would leave the child fully visible.
    setCascadeOpacityEnabled(true);
    setContentSize(size);
    // Adding the child retains it. Until then the node is held only by the autorelease pool.
    addChild(node);
    return true;
}

// Null is tested as empty text, so callers may pass an unset pointer.
bool PotpourriSprite::isPotSpriteUri(const char* text) { return SpriteUri::isSpriteUri(text ? text : ""); }

// The three readers use no sprite state and forward to SpriteUri, so there is one set of parsing
// rules.
float PotpourriSprite::getFloatParam(Url* u, const std::string& key, float fallback) {
    return SpriteUri::floatParam(u, key, fallback);
}

// The fallback covers absent or empty values only. Text that is not a number goes through atoi, so
// "abc" yields 0 rather than the fallback, and "12.7" yields 12.
int PotpourriSprite::getIntParam(Url* u, const std::string& key, int fallback) {
    return SpriteUri::intParam(u, key, fallback);
}

std::string PotpourriSprite::getStringParam(Url* u, const std::string& key, const std::string& fallback) {
    return SpriteUri::stringParam(u, key, fallback);
}

// ---------------------------------------------------------------- composers

namespace {

// Builds a URI in one chained expression: start from the scheme and kind, append parameters in
// call order, finish with uri(). The adders return a reference to the same object, which is a
// temporary in the functions below and dies at the end of the statement.
struct Composer {
    explicit Composer(const char* base) : url(base) {}
    // The separate adder names fix the value's type, and so which addParam overload runs, at the
    // place of the call.
    Composer& s(const char* key, const std::string& value) {
        url.addParam(key, value);
        return *this;
    }
    Composer& i(const char* key, int value) {
        url.addParam(key, value);
        return *this;
    }
    Composer& f(const char* key, float value) {
        url.addParam(key, value);
        return *this;
    }
    // Returns a string by value, so the text outlives the temporary Composer.
    std::string uri() const { return url.getUri(); }
    Url url;
};

}  // namespace

// Both keys here start with a capital, unlike those of the other composers. Keep the spelling,
// since keys are written into the text as given.
std::string PotpourriSprite::getSpriteInsideSpriteUri(const std::string& objectIdOut, const std::string& objectIdIn) {
    return Composer("potsprite://spriteInsideSprite").s("ObjectIdOut", objectIdOut).s("ObjectIdIn", objectIdIn).uri();
}

std::string PotpourriSprite::getSpriteInsideBubbleUri(const std::string& bubbleObjId, const std::string& spriteObjId,
                                                      const std::string& spriteColor) {
    return Composer("potsprite://spriteInsideBubble")
        .s("bubbleObjId", bubbleObjId)
        .s("spriteObjId", spriteObjId)
        .s("spriteColor", spriteColor)
        .uri();
}

std::string PotpourriSprite::getCountSpriteUri(const std::string& bgid, const std::string& numid,
                                               const std::string& numcolor) {
    return Composer("potsprite://countsprite").s("bgid", bgid).s("numid", numid).s("numcolor", numcolor).uri();
}

// The arguments take bgOpacity before size, while the text carries size first. Both are ints, so
// swapping them in a call compiles without complaint.
std::string PotpourriSprite::getSpriteWithTextOnlyUri(const std::string& text, const std::string& color, int bgOpacity,
                                                      int size, const std::string& fontColor) {
    return Composer("potsprite://spriteWithTextOnly/?")
        .s("text", text)
        .s("color", color)
        .i("size", size)
        .i("bgOpacity", bgOpacity)
        .s("fontColor", fontColor)
        .uri();
}

std::string PotpourriSprite::getFishesInBubbleUri(int numberOfFishes, const std::string& face) {
    return Composer("potsprite://fishesInBubble")
        .s("numberOfFishes", Utilities::itos(numberOfFishes))
        .s("face", face)
        .uri();
}

// getTickTockClockUri(3, 30) writes hours as "3" and minutes as "30", without zero padding or
// range checks.
std::string PotpourriSprite::getTickTockClockUri(int hours, int minutes) {
    return Composer("potsprite://ticktockclock")
        .s("hours", Utilities::itos(hours))
        .s("minutes", Utilities::itos(minutes))
        .uri();
}

std::string PotpourriSprite::getAlienSpaceshipUri(const std::string& color) {
    return Composer("potsprite://alienspaceship").s("color", color).uri();
}

std::string PotpourriSprite::getTensAndOnesBeadSpriteUri(const std::string& outerImageRWOId,
                                                         const std::string& innerImageRWOId,
                                                         const std::string& innerSpriteColor) {
    return Composer("potsprite://tensAndOnesBeadSprite")
        .s("outerImageRWOId", outerImageRWOId)
        .s("innerImageRWOId", innerImageRWOId)
        .s("innerSpriteColor", innerSpriteColor)
        .uri();
}

// A different kind from the one getSpriteWithTextOnlyUri() names: this one also takes an imageId,
// and its keys are innerText and fontSize instead of text and size.
std::string PotpourriSprite::getTextOnlyUri(const std::string& imageId, const std::string& innerText,
                                            const std::string& color, int fontSize) {
    return Composer("potsprite://textonly")
        .s("imageId", imageId)
        .s("innerText", innerText)
        .s("color", color)
        .s("fontSize", Utilities::itos(fontSize))
        .uri();
}

std::string PotpourriSprite::getNumberNamesOptionUri(const std::string& number, const std::string& text,
                                                     const std::string& color) {
    return Composer("potsprite://numberNamesOption").s("number", number).s("text", text).s("color", color).uri();
}

std::string PotpourriSprite::getParamSpriteUri(const std::string& id) {
    return Composer("potsprite://paramsprite").s("id", id).uri();
}

// The size is split into two floats, height first: Size(120, 40) is written as h 40 and w 120.
std::string PotpourriSprite::getRectangleUri(const Size& size, const std::string& color, int opacity,
                                             const std::string& id) {
    return Composer("potsprite://rectangle")
        .f("h", size.height)
        .f("w", size.width)
        .s("color", color)
        .i("opacity", opacity)
        .s("id", id)
        .uri();
}

std::string PotpourriSprite::getMaskSpriteUri(const std::string& bgid, const std::string& maskid, const Vec2& position,
                                              const std::string& color) {
    return Composer("potsprite://masksprite")
        .s("bgid", bgid)
        .s("maskid", maskid)
        .s("color", color)
        .f("x", position.x)
        .f("y", position.y)
        .uri();
}

// The rectangle is described by its minimum corner and its size, not its centre: Rect(10, 20, 30,
// 40) becomes x 10, y 20, h 40, w 30.
std::string PotpourriSprite::getRectMaskSpriteUri(const std::string& id, const Rect& rect, const std::string& color) {
    return Composer("potsprite://rectmasksprite")
        .s("id", id)
        .s("color", color)
        .f("x", rect.getMinX())
        .f("y", rect.getMinY())
        .f("h", rect.size.height)
        .f("w", rect.size.width)
        .uri();
}

// The rectangle is written unscaled, and scaleF travels beside it as a parameter of its own.
std::string PotpourriSprite::getJ3lRectMaskSpriteUri(const std::string& id, const Rect& rect, float scaleF,
                                                     const std::string& color) {
    return Composer("potsprite://J3lrectmasksprite")
        .s("id", id)
        .s("color", color)
        .f("x", rect.getMinX())
        .f("y", rect.getMinY())
        .f("h", rect.size.height)
        .f("w", rect.size.width)
        .f("scaleF", scaleF)
        .uri();
}

// The getBundleSpriteUri() overloads take nothing but strings, so the number of arguments alone
// selects one. An argument too many or too few can silently pick another overload and give the
// values other meanings.
std::string PotpourriSprite::getBundleSpriteUri(const std::string& bgId, const std::string& boxId,
                                                const std::string& imgId) {
    return Composer("potsprite://bundlesprite").s("bgId", bgId).s("boxId", boxId).s("imgId", imgId).uri();
}

std::string PotpourriSprite::getBundleSpriteUri(const std::string& bgId, const std::string& boxId,
                                                const std::string& imgId, const std::string& boxColor) {
    return Composer("potsprite://bundlesprite")
        .s("bgId", bgId)
        .s("boxId", boxId)
        .s("imgId", imgId)
        .s("boxColor", boxColor)
        .uri();
}

// The title comes before boxColor, so adding a title to a four-argument call means inserting it in
// fourth place; appended at the end, it would be taken as the colour.
std::string PotpourriSprite::getBundleSpriteUri(const std::string& bgId, const std::string& boxId,
                                                const std::string& imgId, const std::string& title,
                                                const std::string& boxColor) {
    return Composer("potsprite://bundlesprite")
        .s("bgId", bgId)
        .s("boxId", boxId)
        .s("imgId", imgId)
        .s("title", title)
        .s("boxColor", boxColor)
        .uri();
}

// With two arguments the second is imgId, not boxId, and no box key is written.
std::string PotpourriSprite::getBundleSpriteUri(const std::string& bgId, const std::string& imgId) {
    return Composer("potsprite://bundlesprite").s("bgId", bgId).s("imgId", imgId).uri();
}

std::string PotpourriSprite::getColorballSpriteUri(const std::string& bgId, const std::string& title,
                                                   const std::string& foregroundId, const std::string& bgColor,
                                                   int titleFontSize) {
    return Composer("potsprite://colorballSprite")
        .s("bgId", bgId)
        .s("title", title)
        .s("foregroundId", foregroundId)
        .s("bgColor", bgColor)
        .i("titleFontSize", titleFontSize)
        .uri();
}

// The four jigsaw overloads differ in how many strings precede the four ints: five here, then
// four, three and two. In each, the ints run nRows, nCols, rowIndex, colIndex, so the trailing 2,
// 3, 0, 1 means 2 rows, 3 columns, row index 0, column index 1.
std::string PotpourriSprite::getJigsawSpriteUri(const std::string& bgId, const std::string& maskId,
                                                const std::string& label, const std::string& color,
                                                const std::string& bgcolor, int nRows, int nCols, int rowIndex,
                                                int colIndex) {
    return Composer("potsprite://jigsawsprite")
        .s("bgId", bgId)
        .s("maskId", maskId)
        .i("nRows", nRows)
        .i("nCols", nCols)
        .i("rowIndex", rowIndex)
        .i("colIndex", colIndex)
        .s("label", label)
        .s("color", color)
        .s("bgcolor", bgcolor)
        .uri();
}

// An imgId stands in place of the label and its color, so the third string is a picture id here
// but the background colour in the next overload.
std::string PotpourriSprite::getJigsawSpriteUri(const std::string& bgId, const std::string& maskId,
                                                const std::string& imgId, const std::string& bgcolor, int nRows,
                                                int nCols, int rowIndex, int colIndex) {
    return Composer("potsprite://jigsawsprite")
        .s("bgId", bgId)
        .s("maskId", maskId)
        .i("nRows", nRows)
        .i("nCols", nCols)
        .i("rowIndex", rowIndex)
        .i("colIndex", colIndex)
        .s("imgId", imgId)
        .s("bgcolor", bgcolor)
        .uri();
}

std::string PotpourriSprite::getJigsawSpriteUri(const std::string& bgId, const std::string& maskId,
                                                const std::string& bgcolor, int nRows, int nCols, int rowIndex,
                                                int colIndex) {
    return Composer("potsprite://jigsawsprite")
        .s("bgId", bgId)
        .s("maskId", maskId)
        .s("bgcolor", bgcolor)
        .i("nRows", nRows)
        .i("nCols", nCols)
        .i("rowIndex", rowIndex)
        .i("colIndex", colIndex)
        .uri();
}

// Leaves the bgcolor key out altogether, so reading it with getStringParam() gives the reader's
// fallback.
std::string PotpourriSprite::getJigsawSpriteUri(const std::string& bgId, const std::string& maskId, int nRows,
                                                int nCols, int rowIndex, int colIndex) {
    return Composer("potsprite://jigsawsprite")
        .s("bgId", bgId)
        .s("maskId", maskId)
        .i("nRows", nRows)
        .i("nCols", nCols)
        .i("rowIndex", rowIndex)
        .i("colIndex", colIndex)
        .uri();
}

}  // namespace Common
}  // namespace QvApp
