#pragma once

// PotpourriSprite: the one sprite class that takes a picture string. A plain string names an image
// file; "potsprite://" + kind + ["/"] + ["?" key=value&...] names a composite that is built on the
// spot (a number in a bubble, a tinted balloon, a grid, a clock...). A built sprite has exactly one
// child, tagged kBuiltChildTag, and the child's content size. Bad input (unknown kind, missing
// picture or catalogue object, unusable numbers) leaves an empty sprite of size zero and writes one
// log line; initWithUri still returns true.

#include <string>

#include "2d/Sprite.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Common {

class Url;

class PotpourriSprite : public cocos2d::Sprite {
public:
    static constexpr int kBuiltChildTag = 7777;

    static PotpourriSprite* create();
    ~PotpourriSprite() override;

    // Builds the sprite from a picture string; call once, right after create(). Always true.
    bool initWithUri(const char* uri);

    static bool isPotSpriteUri(const char* text);

    // Parameter readers: the default when the value is absent or empty, else atof / atoi / as is.
    float getFloatParam(Url* url, const std::string& key, float fallback);
    int getIntParam(Url* url, const std::string& key, int fallback);
    std::string getStringParam(Url* url, const std::string& key, const std::string& fallback);

    // The parsed string (null before initWithUri) and the balloon picture chosen by "balloon_color2".
    Url* getUrl() const { return url; }
    const std::string& getVariantName() const { return variantName; }

    // The cell size and cell centres of a "gridsprite" URI's grid (kept by LayoutHelper; never
    // freed by the caller). Null when rows or columns are below 1.
    static Controls::GridSchema* getGridLocations(Url* url);

    // ---- composers: the URI text of one kind ----
    static std::string getSpriteInsideSpriteUri(const std::string& objectIdOut, const std::string& objectIdIn);
    static std::string getSpriteInsideBubbleUri(const std::string& bubbleObjId, const std::string& spriteObjId,
                                                const std::string& spriteColor);
    static std::string getCountSpriteUri(const std::string& bgid, const std::string& numid,
                                         const std::string& numcolor);
    static std::string getSpriteWithTextOnlyUri(const std::string& text, const std::string& color, int bgOpacity,
                                                int size, const std::string& fontColor);
    static std::string getFishesInBubbleUri(int numberOfFishes, const std::string& face);
    static std::string getTickTockClockUri(int hours, int minutes);
    static std::string getAlienSpaceshipUri(const std::string& color);
    static std::string getTensAndOnesBeadSpriteUri(const std::string& outerImageRWOId,
                                                   const std::string& innerImageRWOId,
                                                   const std::string& innerSpriteColor);
    static std::string getTextOnlyUri(const std::string& imageId, const std::string& innerText,
                                      const std::string& color, int fontSize);
    static std::string getNumberNamesOptionUri(const std::string& number, const std::string& text,
                                               const std::string& color);
    static std::string getParamSpriteUri(const std::string& id);
    static std::string getRectangleUri(const cocos2d::Size& size, const std::string& color, int opacity,
                                       const std::string& id);
    static std::string getMaskSpriteUri(const std::string& bgid, const std::string& maskid,
                                        const cocos2d::Vec2& position, const std::string& color);
    static std::string getRectMaskSpriteUri(const std::string& id, const cocos2d::Rect& rect, const std::string& color);
    static std::string getJ3lRectMaskSpriteUri(const std::string& id, const cocos2d::Rect& rect, float scaleF,
                                               const std::string& color);
    static std::string getBundleSpriteUri(const std::string& bgId, const std::string& boxId, const std::string& imgId);
    static std::string getBundleSpriteUri(const std::string& bgId, const std::string& boxId, const std::string& imgId,
                                          const std::string& boxColor);
    static std::string getBundleSpriteUri(const std::string& bgId, const std::string& boxId, const std::string& imgId,
                                          const std::string& title, const std::string& boxColor);
    static std::string getBundleSpriteUri(const std::string& bgId, const std::string& imgId);
    static std::string getColorballSpriteUri(const std::string& bgId, const std::string& title,
                                             const std::string& foregroundId, const std::string& bgColor,
                                             int titleFontSize);
    static std::string getJigsawSpriteUri(const std::string& bgId, const std::string& maskId, const std::string& label,
                                          const std::string& color, const std::string& bgcolor, int nRows, int nCols,
                                          int rowIndex, int colIndex);
    static std::string getJigsawSpriteUri(const std::string& bgId, const std::string& maskId, const std::string& imgId,
                                          const std::string& bgcolor, int nRows, int nCols, int rowIndex, int colIndex);
    static std::string getJigsawSpriteUri(const std::string& bgId, const std::string& maskId,
                                          const std::string& bgcolor, int nRows, int nCols, int rowIndex, int colIndex);
    static std::string getJigsawSpriteUri(const std::string& bgId, const std::string& maskId, int nRows, int nCols,
                                          int rowIndex, int colIndex);

    // ---- builders: one per kind; each returns an autoreleased node, or null (logged) ----
    cocos2d::Node* createBubbleNumber(Url* url);
    cocos2d::Node* createBalloonNumber(Url* url);
    cocos2d::Node* createUfoNumber(Url* url);
    cocos2d::Node* createBubbleAlphabet(Url* url);
    cocos2d::Node* createBubbleShape(Url* url);
    cocos2d::Node* createBalloonAlphabet(Url* url);
    cocos2d::Node* createBalloonBoldAlphabet(Url* url);
    cocos2d::Node* createBalloonBoldNumber(Url* url);
    cocos2d::Node* createUfoAlphabet(Url* url);
    cocos2d::Node* createBalloonColor(Url* url);
    cocos2d::Node* createBalloonColor2(Url* url);
    cocos2d::Node* createBugColor(Url* url);
    cocos2d::Node* createBug2Color(Url* url);
    cocos2d::Node* createBug3Color(Url* url);
    cocos2d::Node* createSceneSprite(Url* url);
    cocos2d::Node* createSymbolMathButton(Url* url);
    cocos2d::Node* createColorSprite(Url* url);
    cocos2d::Node* createGridSprite(Url* url);
    cocos2d::Node* createSpriteOp(Url* url);
    cocos2d::Node* createParamSprite(Url* url);
    cocos2d::Node* createBorderGrid(Url* url);
    cocos2d::Node* createRectangleSprite(Url* url);
    cocos2d::Node* createCircleSprite(Url* url);
    cocos2d::Node* createCountSprite(Url* url);
    cocos2d::Node* createRectMaskSprite(Url* url);
    cocos2d::Node* createMaskSprite(Url* url);
    cocos2d::Node* createWoodenLogSprite(Url* url);
    cocos2d::Node* createFlowerPlantSprite(Url* url);
    cocos2d::Node* createArrowSprite(Url* url);
    cocos2d::Node* createNumberLine(Url* url);
    cocos2d::Node* createPanStrip(Url* url);
    cocos2d::Node* createBalanceSprite(Url* url);
    cocos2d::Node* createCardAlphabet(Url* url);
    cocos2d::Node* createStickerAlphabet(Url* url);
    cocos2d::Node* createSpriteSlice(Url* url);
    cocos2d::Node* createSpriteWithText(Url* url);
    cocos2d::Node* createSpriteWithColoredText(Url* url);
    cocos2d::Node* createSpriteWithTextOnly(Url* url);
    cocos2d::Node* createSpriteWithBoldTextOnly(Url* url);
    cocos2d::Node* createSpriteWithFrame(Url* url);
    cocos2d::Node* createSpriteInsideBubble(Url* url);
    cocos2d::Node* createSpriteInsideSprite(Url* url);
    cocos2d::Node* createBundleSprite(Url* url);
    cocos2d::Node* createColorballSprite(Url* url);
    cocos2d::Node* createJigsawSprite(Url* url);
    cocos2d::Node* createTickTockClock(Url* url);
    cocos2d::Node* createAlienSpaceship(Url* url);
    cocos2d::Node* createFishesInBubble(Url* url);
    cocos2d::Node* createTextOnly(Url* url);
    cocos2d::Node* createReplicateSprite(Url* url);
    cocos2d::Node* createTensAndOnesBeadSprite(Url* url);
    cocos2d::Node* createNumberNamesOption(Url* url);
    cocos2d::Node* createJ3lRectMaskSprite(Url* url);
    cocos2d::Node* createSpaceshipAlphabet(Url* url);
    cocos2d::Node* createSpaceshipNumber(Url* url);

protected:
    PotpourriSprite() = default;

private:
    using Builder = cocos2d::Node* (PotpourriSprite::*)(Url*);
    static Builder builderForRow(int row);

    // Shared shapes of several kinds.
    cocos2d::Node* buildGlyphCarrier(Url* url, int kind);
    cocos2d::Node* buildOutlinedBalloon(Url* url, int kind);
    cocos2d::Node* buildCraft(Url* url, bool ufo, bool letters);
    cocos2d::Node* buildTextOnly(Url* url, bool bold);

    Url* url = nullptr;
    std::string variantName;
};

}  // namespace Common
}  // namespace QvApp
