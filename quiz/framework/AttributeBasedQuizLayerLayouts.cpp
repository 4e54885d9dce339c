// Sprites from sprite records, the two stock layouts, the sprites revealed by a finished trace and
// the overlap rectangle of the spot-the-difference quizzes.

#include <algorithm>
#include <exception>

#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizLayerRoutines.h"
#include "platform/GLView.h"
#include "schema/AttributeSpriteSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {
// Builds the sprites of a quiz from its records and puts them on the layer. createAttributeSprite
// makes one sprite and registers it in sprites or holes but does not parent it;
// absolutePositionView does that and hands out the match keys that hole binding reads afterwards.
// listView ignores recorded positions and sets up its own plain sprites in one centred row. Both
// layouts leave out top-level records marked revealOnTraceComplete, which showRevealSprites adds
// later. Laid-out sprites carry a pointer to their record, so the records must outlive them.
const Color3B kNoTint(254, 254, 254);
const char* const kFrameColor = "647687";

// Drops the fraction toward zero, so (10.9, -3.7) becomes (10, -3).
Vec2 wholePoint(const Vec2& p) {
    return Vec2(static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y)));
}
}  // namespace

// The caller must give the result a parent, since it is already listed in sprites or holes when it
// is returned. The record is changed as well: a fitted picture overwrites its scale. Null comes
// back for a missing record or a failed create, and nothing is registered then.
AttributeQuizBaseSprite* AttributeBasedQuizLayer::createAttributeSprite(AttributeSpriteSchema* record) {
    if (!record) {
        log("AttributeBasedQuizLayer::createAttributeSprite: no record");
        return nullptr;
    }
    AttributeQuizBaseSprite* sprite = AttributeQuizBaseSprite::create();
    if (!sprite) return nullptr;
    // Lets children such as the text label follow the opacity set on the sprite.
    sprite->setCascadeOpacityEnabled(true);

    if (record->hasShadow) {
        // A composite picture has no single texture to darken: the sprite stays empty.
        if (record->imageUri.empty() || !Common::PotpourriSprite::isPotSpriteUri(record->imageUri.c_str())) {
            Sprite* shadow = Common::Utilities::createSpriteShadow(record->imageUri, record->shadowColor);
            if (shadow && shadow->getTexture()) {
                sprite->initWithTexture(shadow->getTexture());
                // The texture alone does not carry the shadow's tint, so the colour is copied too.
                // It lasts only if the record's colour is kNoTint, because another colour replaces
                // it near the end.
                sprite->setColor(shadow->getColor());
            } else {
                log("AttributeBasedQuizLayer: no shadow for \"%s\"", record->imageUri.c_str());
            }
        }
    } else {
        sprite->initWithUri(record->imageUri);
    }
    sprite->objectId = record->objectId;

    // Large pictures leave the texture cache with the layer.
    const Size content = sprite->getContentSize();
    const Size area = getQuizAreaSize();
    if (content.height > area.width / 3 || content.width > area.height / 2) addTextureToRelease(record->imageUri);

    if (record->isHole) {
        sprite->clickable = false;
        holes.push_back(sprite);
    } else {
        sprites.push_back(sprite);
    }
    // Recorded orders are shifted by 100, so 3 becomes 103. savedZOrder and placedZOrder below use
    // the same shift and can be compared with this value.
    sprite->setLocalZOrder(record->zOrder + 100);

    if (!record->text.empty()) {
        Label* label = Controls::QvLabel::createTextLabel(
            record->text, scaledLabelSize(static_cast<float>(record->fontSize)));
        if (label) {
            label->setTextColor(Color4B(255, 255, 255, 255));
            // Measured before the sprite is scaled or rotated, so half the box is the middle of
            // the picture in the coordinates its children use.
            const Size box = sprite->getBoundingBox().size;
            label->setPosition(box.width / 2, box.height / 2);
            sprite->addChild(label);
        }
    }

    // Fit into the box (the record keeps the fitted scale, so later moves restore it). An empty
    // picture has nothing to fit.
    if (record->fitSize.height != 1 && record->fitSize.width != -1 && content.width > 0 && content.height > 0)
        record->scale = std::min(record->fitSize.width / content.width, record->fitSize.height / content.height);
    sprite->setScale(record->scale);

    if (record->zoomsOnTouch) {
        // The two entries belong together: the second undoes the zoom that the first starts.
        sprite->touchBeginFeedback.push_back(AttributeQuizBaseSprite::kFeedbackAudioAndZoomIn);
        sprite->touchEndFeedback.push_back(AttributeQuizBaseSprite::kFeedbackRestoreScale);
    }

    switch (record->idleEffect) {
        case 0:
            Common::DomUtils::pendulamEffect(sprite);
            break;
        case 2:
            break;
        case 3:
            Common::DomUtils::boxMotion(sprite);
            break;
        case 4:
            Common::Utilities::showHintTilt(sprite);
            break;
        case 5:
            Common::Utilities::showHintZoom(sprite, 3);
            break;
        // Any value without a case of its own, 1 included, lands here, and the swing is then
        // limited to clickable pieces that zoom on touch and are not holes. Value 2 is the way to
        // ask for no motion at all.
        default:
            if (record->zoomsOnTouch && record->isClickable && !record->isHole)
                Common::DomUtils::pendulamEffect(sprite);
            break;
    }

    if (record->hasFrame) Common::DomUtils::wrapNodeWithRectangle(sprite, kFrameColor, 255);

    sprite->setTag(record->tag);
    sprite->setPosition(wholePoint(record->position));

    sprite->clickable = record->isClickable;
    sprite->wiggles = record->wiggles;
    sprite->stacksActions = record->stacksActions;
    sprite->draggable = record->isDraggable;
    sprite->floatsUp = record->floatsUp;
    // The sprite gets its own list, so the drop tests can clear or swap homes without touching the
    // record. The path is different: processSequenceHole reads points and progress from the
    // record.
    sprite->homePositions = record->homePositions;
    sprite->sequencePoints = record->sequencePoints;
    sprite->scratchable = record->isScratchable;
    sprite->overlayImage = record->overlayImage;
    sprite->raiseWhileDragging = record->raisesWhileDragging;
    sprite->touchEndAudio = record->touchEndAudio;
    sprite->touchTrailEnabled = record->hasTouchTrail;
    sprite->trailTexture = record->trailTexture;
    sprite->setOpacity(record->opacity);
    sprite->savedZOrder = record->zOrder + 100;
    // An order of 0 or below means none was given and is stored as -1.
    sprite->placedZOrder = record->placedZOrder > 0 ? record->placedZOrder + 100 : -1;

    for (const auto& [key, value] : record->attributes) Common::DomUtils::setAttribute(sprite, key, value);
    Common::DomUtils::setData(sprite, AttributeQuizBaseSprite::kSchemaDataKey, record);
    if (!record->selector.empty()) Common::DomUtils::setSelector(sprite, record->selector);
    // kNoTint stands for no tint, so a record with that colour leaves the sprite's present colour
    // alone.
    if (!Common::Utilities::CC3BEqual(record->color, kNoTint)) sprite->setColor(record->color);
    if (record->isScratchable) sprite->transformToGreyScale();
    sprite->setFlippedX(record->flipX);
    sprite->setFlippedY(record->flipY);
    sprite->setRotation(static_cast<float>(record->rotation));
    return sprite;
}

void AttributeBasedQuizLayer::absolutePositionView(AttributeQuizSchema* quiz) {
    // Comes before the null test, so the layer is a valid white one even without a quiz.
    initWithColor(Color4B(255, 255, 255, 255));
    if (!quiz) return;
    try {
        for (AttributeSpriteSchema* record : quiz->spriteSchemas) {
            // Pictures revealed by a finished trace appear only then (showRevealSprites).
            if (!record || record->revealOnTraceComplete) continue;
            AttributeQuizBaseSprite* sprite = createAttributeSprite(record);
            if (!sprite) continue;
            // One level of children is built; children of a child record are not visited. Each
            // child is also registered in sprites or holes, so it takes part in matching like a
            // top-level piece.
            for (AttributeSpriteSchema* childRecord : record->children) {
                AttributeQuizBaseSprite* child = createAttributeSprite(childRecord);
                if (!child) continue;
                child->matchKeys = quiz->matchKeys;
                sprite->addChild(child);
                // Must follow createAttributeSprite, which sets the flag from the record; here
                // every child becomes draggable whatever its record says.
                child->draggable = true;
            }
            // Without these keys a hole matches nothing, because bindSpritesToHoles compares just
            // the attributes named in them.
            sprite->matchKeys = quiz->matchKeys;
            addChild(sprite);
        }
    } catch (...) {
        // Sprites added before the failure stay on the layer and in the lists.
        log("AttributeBasedQuizLayer:: absolutePositionView Load Error");
    }
}

void AttributeBasedQuizLayer::listView(AttributeQuizSchema* quiz) {
    initWithColor(Color4B(255, 255, 255, 255));
    if (!quiz) return;
    try {
        const Size area = getQuizAreaSize();
        const int ox = static_cast<int>(getQuizAreaOrigin().x);
        const int oy = static_cast<int>(getQuizAreaOrigin().y);

        // Measure: each picture's width sets the spacing after it.
        std::vector<AttributeSpriteSchema*> records;
        // Filtered once, so that both passes use the same indexes and slots[i] belongs to
        // records[i].
        for (AttributeSpriteSchema* record : quiz->spriteSchemas)
            if (record && !record->revealOnTraceComplete) records.push_back(record);
        std::vector<Vec2> slots;
        int spacing = 25;
        int total = 0;
        int lastHeight = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            Size size;
            // The probe serves to read the picture's size and is never added to the layer. If it
            // cannot be created, the size stays zero but a slot is still stored, which keeps the
            // indexes aligned.
            if (AttributeQuizBaseSprite* probe = AttributeQuizBaseSprite::create()) {
                probe->initWithUri(records[i]->imageUri);
                size = probe->getContentSize();
            }
            // Spacing leaves room for four pictures of this width. With an area 800 wide and four
            // pictures of 100, spacing is 100, the slots start at 0, 200, 400 and 600 from the
            // origin, and total reaches 800.
            spacing = static_cast<int>((area.width - 4 * size.width) / 4);
            total = static_cast<int>(static_cast<float>(total) + size.width + static_cast<float>(spacing));
            slots.emplace_back(
                static_cast<float>(static_cast<int>(
                    static_cast<float>(ox) + (static_cast<float>(spacing) + size.width) * static_cast<float>(i))),
                static_cast<float>(oy));
            lastHeight = static_cast<int>(size.height);
        }
        // Removes the gap counted after the last picture. In the example 800 becomes 700, the
        // horizontal offset is 50, and the row runs from 50 to 750. Vertical centring uses the
        // height of the last picture.
        total -= spacing;
        const Vec2 offset((area.width - static_cast<float>(total)) / 2,
                          (area.height - static_cast<float>(lastHeight)) / 2);

        for (size_t i = 0; i < records.size(); ++i) {
            AttributeSpriteSchema* record = records[i];
            AttributeQuizBaseSprite* sprite = AttributeQuizBaseSprite::create();
            // A sprite that cannot be created leaves its slot empty; the others do not close up.
            if (!sprite) continue;
            sprite->initWithUri(record->imageUri);
            sprites.push_back(sprite);
            const Size size = sprite->getContentSize();
            // A slot is the lower left corner of a picture, while a sprite is positioned by its
            // centre, hence the added half size. Scaling then works around that centre.
            sprite->setPosition(slots[i] + offset + Vec2(size.width / 2, size.height / 2));
            sprite->setScale(record->scale);
            sprite->touchBeginFeedback.push_back(AttributeQuizBaseSprite::kFeedbackZoomOut);
            sprite->touchEndFeedback.push_back(AttributeQuizBaseSprite::kFeedbackRestoreScaleOnEnd);
            sprite->wiggles = record->wiggles;
            sprite->stacksActions = record->stacksActions;
            sprite->draggable = record->isDraggable;
            sprite->floatsUp = record->floatsUp;
            Common::DomUtils::setData(sprite, AttributeQuizBaseSprite::kSchemaDataKey, record);
            addChild(sprite, 100);
        }
    } catch (...) {
        log("AttributeBasedQuizLayer:: listView Load Error");
    }
}

// Every call builds a new set of sprites, so a second call would stack duplicates over the first.
void AttributeBasedQuizLayer::showRevealSprites() {
    if (!quizData) return;
    for (AttributeSpriteSchema* record : quizData->spriteSchemas) {
        if (!record || !record->revealOnTraceComplete) continue;
        AttributeQuizBaseSprite* sprite = AttributeQuizBaseSprite::create();
        if (!sprite) continue;
        sprite->objectId = record->imageUri;
        sprite->initWithUri(record->imageUri);
        sprite->setPosition(wholePoint(record->position));
        // Revealed pictures are decoration: they are not added to sprites or holes, take no
        // clicks, and count as done from the start.
        sprite->clickable = false;
        sprite->done = true;
        sprite->setOpacity(255);
        sprite->setScale(record->scale);
        sprite->runAction(FadeIn::create(2.0f));
        // An order of 2000 puts them above the ordinary pieces, which start from 100.
        addChild(sprite, 2000);
        const Rect box = sprite->getBoundingBox();
        const Size size = sprite->getContentSize();
        addSparkleBurst(Vec2(box.origin.x + size.width / 2, box.origin.y + size.height / 2));
    }
}

// Finds the part of a spot that lies inside the picture, as a rectangle measured from the spot's
// own corner. out is written even when the result is false, and its sizes can then be negative if
// the spot lies outside, so test the result before using it.
bool AttributeBasedQuizLayer::computeOverlapRect(Rect& out, int pictureX, int spotX, int spotY, float pictureW,
                                                 float pictureH, float spotW, float spotH) {
    float offX = 0;
    int keptW = 0;
    if (spotX < pictureX) {
        // The spot sticks out on the left, and the part cut off becomes the offset. With pictureX
        // 100, spotX 90 and spotW 50, 40 is kept from offset 10.
        keptW = static_cast<int>(static_cast<float>(spotX) + spotW - static_cast<float>(pictureX));
        offX = static_cast<float>(pictureX - spotX);
    } else {
        const float room = static_cast<float>(pictureX) + pictureW - static_cast<float>(spotX);
        // On the right the width is limited by the room left in the picture. A picture from 100 to
        // 300 and a spot at 280 of width 50 keep 20.
        keptW = room > spotW ? static_cast<int>(spotW) : static_cast<int>(room);
    }
    const float roomH = pictureH - static_cast<float>(spotY);
    const int keptH = roomH > spotH ? static_cast<int>(spotH) : static_cast<int>(roomH);
    // The missing height is taken off at the origin side: with pictureH 300, spotY 280 and spotH
    // 50, 20 is kept and y is 30.
    out = Rect(offX, spotH - static_cast<float>(keptH), static_cast<float>(keptW), static_cast<float>(keptH));
    // Both directions must keep at least 70 percent on their own: 40 of 50 passes, but 20 of 50 in
    // either direction rejects the spot.
    return static_cast<double>(keptW) >= 0.7 * static_cast<double>(spotW) &&
           static_cast<double>(keptH) >= 0.7 * static_cast<double>(spotH);
}

}  // namespace Quiz
}  // namespace QvApp
