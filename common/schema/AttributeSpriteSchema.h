#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Types.h"
#include "schema/RecordArena.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {

class RealWorldObjectSchema;

// One sprite of a quiz: what it shows, how it behaves, where it goes. Attached to its node as
// node data "AttributeSpriteSchema". Defaults are those of a plain, tappable, motionless sprite.
// Made while a quiz layer is being set up, it belongs to that layer's arena until someone deletes it.
class AttributeSpriteSchema : public OwnedRecord {
public:
    AttributeSpriteSchema() = default;
    ~AttributeSpriteSchema() override;
    // Copies every field; children are copied deeply, peers and the object are shared.
    AttributeSpriteSchema* clone() const;

    std::string selector;
    std::map<std::string, std::string> attributes;
    int zOrder = 0;
    int placedZOrder = 0;  // 0 = none
    std::string objectId;
    std::string objectType;
    // The name of the object the sprite stands for, as a quiz keys its word and audio by it
    // (a word button, an object button, a picture to load); empty when the sprite names none.
    std::string uri;
    RealWorldObjectSchema* object = nullptr;  // not owned
    std::string imageUri;
    std::string alternateImageUri;
    std::string touchEndAudio;  // a path, played when a touch on the sprite ends
    std::string tapAudioId;     // an audio id
    std::string text;
    int fontSize = 20;
    // 0 pendulum, 2 none, 3 box, 4 tilt, 5 zoom; any other value swings only clickable, zoom-on-touch,
    // non-hole sprites.
    int idleEffect = 1;
    int horizontalMotionType = 18;  // 18 and above: no motion
    int verticalMotionType = 18;
    cocos2d::Vec2 position;
    std::vector<cocos2d::Vec2> homePositions;
    std::vector<cocos2d::Vec2> darkHolePoints;
    std::vector<cocos2d::Vec2> sequencePoints;
    int sequenceIndex = 0;
    std::vector<cocos2d::Node*> peers;
    std::vector<AttributeSpriteSchema*> children;  // owned
    bool hasShadow = false;
    cocos2d::Color4B shadowColor{0, 0, 0, 255};
    bool flipX = false;
    bool flipY = false;
    int rotation = 0;
    int placedRotation = -1;
    cocos2d::Color3B color{254, 254, 254};  // (254, 254, 254) = no tint
    cocos2d::Size fitSize{-1, -1};           // (-1, -1) = no fitting
    float scale = 1.0f;
    float selectedScale = -1.0f;
    int tag = -1;
    uint8_t opacity = 255;
    bool isClickable = true;
    bool isSolution = false;
    bool isHole = false;
    bool isDraggable = false;
    bool isSilent = false;
    bool hasFrame = false;
    bool zoomsOnTouch = false;
    bool raisesWhileDragging = true;
    bool wiggles = false;
    bool floatsUp = false;
    bool stacksActions = false;
    bool isScratchable = false;
    std::string overlayImage;
    bool hasTouchTrail = false;
    std::string trailTexture;
    bool revealOnTraceComplete = false;
    cocos2d::Vec2 traceStart;
    cocos2d::Color3B fillColor{255, 255, 255};
    bool isFillTarget = false;
    bool isFillable = false;
    std::string group;
    int number = 0;
    bool flag = false;

protected:
    void releaseHeldBy(const std::unordered_set<OwnedRecord*>& arena) override;
};

// One crayon or colour swatch of a colour board.
class ColorBoardSchema : public OwnedRecord {
public:
    std::string colorCode;
    std::string colorValue;
    std::string src_img;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scale = 1.0f;
    std::string action;
};

// A quiz's play record. The layer that made it deletes it; the sprite records it lists are freed
// by the layer, never by this record.
class AttributeQuizSchema : public OwnedRecord {
public:

    std::string questionText;
    std::string backgroundUri;
    std::string backgroundColor1;
    std::string backgroundColor2;
    std::string questionAudio;
    std::string questionBarColor;
    std::string title;
    bool idleHintEnabled = false;
    bool showsQuestionBar = true;
    AttributeSpriteSchema* questionImage = nullptr;
    std::vector<AttributeSpriteSchema*> spriteSchemas;
    std::vector<std::string> matchKeys;
    std::vector<ColorBoardSchema*> colorBoards;

    // Sprite records in list order: holes (reference), the others (non-reference), and the ones
    // that are neither clickable, holes nor solutions (decorative).
    static std::vector<AttributeSpriteSchema*> getReferenceData(AttributeQuizSchema* quiz);
    static std::vector<AttributeSpriteSchema*> getNonReferenceData(AttributeQuizSchema* quiz);
    static std::vector<AttributeSpriteSchema*> getDecorativeData(AttributeQuizSchema* quiz);
};

}  // namespace Schema
}  // namespace QvApp
