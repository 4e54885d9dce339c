/*
 * Turns colouring-page data into schema records, live sprites and palette entries for an
 * attribute-based quiz layer. Image entries first become records placed relative to an anchor
 * point; addColourSprites then walks a quiz's records in order, gathering fill targets and
 * building a fillable sprite for each picture. The layer is the shared state: its sprite, hole and
 * pending-solution lists receive the pictures that can be finished. The remaining functions work
 * out screen-dependent positions, copy colour boards, decorate menu items and build the question
 * record.
 */
#include "framework/ColorPageSupport.h"

#include <cmath>

#include "2d/Sprite.h"

#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "resources/ResourceLoader.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "pixels/PixelSchemas.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace ColorPages {

using Schema::AttributeSpriteSchema;

// Positions are the image's offsets added to the anchor, so an anchor of (500, 300) and an image
// at (-20, 40) give (480, 340). The records are allocated here and handed over as raw pointers;
// nothing in this function keeps or frees them. The layer may be null, in which case no texture is
// registered for release.
std::vector<AttributeSpriteSchema*> createSpriteSchemas(AttributeBasedQuizLayer* layer, const std::string& directory,
                                                        const std::vector<ColorQuizImage>& images,
                                                        const cocos2d::Vec2& anchor, bool withSelectors) {
    std::vector<AttributeSpriteSchema*> records;
    for (const ColorQuizImage& image : images) {
        auto* record = new AttributeSpriteSchema();
        record->imageUri = Common::Utilities::format(directory, image.img);
        record->position = cocos2d::Vec2(anchor.x + static_cast<float>(image.x), anchor.y + static_cast<float>(image.y));
        record->zOrder = image.zIndex;
        record->fillColor = cocos2d::Color3B(image.r, image.g, image.b);
        record->isFillTarget = image.isFillTarget();
        // A record is either a target or a picture, never both; addColourSprites relies on these
        // two flags to tell them apart.
        record->isFillable = !record->isFillTarget;
        record->scale = record->isFillTarget ? static_cast<float>(image.scale) : 1.0f;
        if (withSelectors) record->selector = record->isFillTarget ? "number" : "quiz";
        if (image.type == "quiz" && layer) layer->addTextureToRelease(record->imageUri);
        records.push_back(record);
    }
    return records;
}

// Order in spriteSchemas matters: a picture is offered only the targets listed before it. With
// target A, picture P, target B, picture Q, P is tested against A alone and Q against A and B.
// Returns how many pictures hold at least one target, or 0 for a null layer or quiz.
int addColourSprites(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz,
                     const std::string& pictureSelector, const char* quizName) {
    if (!layer || !quiz) return 0;
    int finishable = 0;
    std::vector<Schema::FloodFillCoordSchema> targets;
    for (AttributeSpriteSchema* record : quiz->spriteSchemas) {
        if (record->isFillTarget) {
            Schema::FloodFillCoordSchema target;
            // The cast drops the fraction, so 120.7 becomes 120.
            target.x = static_cast<int32_t>(record->position.x);
            target.y = static_cast<int32_t>(record->position.y);
            target.color = record->fillColor;
            targets.push_back(target);
            continue;
        }
        if (!record->isFillable) continue;
        AttributeQuizBaseSprite* sprite = AttributeQuizBaseSprite::create();
        if (!sprite) continue;
        // Position and scale must be in place before setFloodFillPoints, which maps the targets
        // into the picture. The sprite has no parent yet, so its world space is the space the
        // records' positions are written in.
        sprite->setPosition(record->position);
        sprite->setScale(record->scale);
        if (!record->selector.empty()) Common::DomUtils::setSelector(sprite, record->selector);
        sprite->initWithUri(record->imageUri);
        if (!pictureSelector.empty()) Common::DomUtils::setSelector(sprite, pictureSelector);
        sprite->fillable = true;
        sprite->fillMode = kFillMode;
        // The sprite keeps copies; the list here is this loop's own.
        std::vector<Schema::FloodFillCoordSchema*> copies;
        copies.reserve(targets.size());
        // These pointers lead into the targets vector and may dangle once a later push_back moves
        // its elements, so the list is rebuilt for each picture.
        for (Schema::FloodFillCoordSchema& target : targets) copies.push_back(&target);
        sprite->setFloodFillPoints(copies);
        // Keeps a touched picture at its record's z order instead of jumping to kRaisedZOrder
        // above its neighbours.
        sprite->raiseWhileDragging = false;
        layer->addChild(sprite, record->zOrder);
        if (sprite->fillTargetCount == 0) {
            // Its fill percentage stays 0: the picture is shown but is no answer.
            cocos2d::log("%s: picture \"%s\" has no fill target inside it; it is not counted", quizName,
                         record->imageUri.c_str());
            sprite->fillable = false;
            continue;
        }
        layer->sprites.push_back(sprite);
        // The picture serves as its own hole: it is coloured where it stands, not dragged
        // elsewhere.
        layer->holes.push_back(sprite);
        layer->pendingSolutions.push_back(sprite);
        ++finishable;
    }
    return finishable;
}

// The caller supplies x in place of the entry's own. Without withValue, colorValue keeps the new
// schema's default. The caller receives the raw allocation.
Schema::ColorBoardSchema* copyBoard(const Schema::ColorBoardSchema& entry, float x, bool withValue) {
    auto* board = new Schema::ColorBoardSchema();
    board->colorCode = entry.colorCode;
    if (withValue) board->colorValue = entry.colorValue;
    board->src_img = entry.src_img;
    board->rotation = entry.rotation;
    board->scale = entry.scale;
    board->action = entry.action;
    board->y = entry.y;
    board->x = x;
    return board;
}

// Lays the colour sets out in two columns, changing only x; y comes from each entry. The layer
// must not be null.
std::vector<Schema::ColorBoardSchema*> paletteRow(const AttributeBasedQuizLayer* layer, const ColorQuizData& data) {
    std::vector<Schema::ColorBoardSchema*> row;
    const float W = layer->getQuizAreaSize().width;
    const float bw = Common::Utilities::getSpriteDimensions("common/chrome/quiz/color_blob.png").width;
    const size_t n = data.colorSets.size();
    // d is subtracted from x, so a positive value moves the columns left and a negative one right.
    // The 19:9 test comes first and wins over the narrow one.
    float d = 0.0275f * W;
    if (Common::Utilities::isAspect19by9())
        d = -0.055f * W + 0.4f * (676.0f - W);
    else if (isNarrowScreen())
        d = 0.055f * W;
    for (size_t i = 0; i < n; ++i) {
        // The first n / 2 entries take the left column, so with five sets two go left and three
        // right, and a single set goes right.
        const float k = i < n / 2 ? 1.975f : 3.125f;
        // The floor applies before d is subtracted, and the cast then truncates towards zero. With
        // W = 1000, bw = 60 and d = 27.5, the left column is floor(-381.5) - 27.5 = -409.5, giving
        // -409.
        const float x = static_cast<float>(static_cast<int>(std::floor(-0.5f * W + k * bw) - d));
        row.push_back(copyBoard(data.colorSets[i], x, true));
    }
    return row;
}

void addColourShine(cocos2d::Node* root) {
    const Schema::RealWorldObjectSchema* effect =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject("quizchrome_set1_color_effect");
    if (!effect || !root) return;
    for (cocos2d::Node* item : Common::DomUtils::querySelectorAll(root, "menuItem")) {
        cocos2d::Sprite* shine = cocos2d::Sprite::create(effect->imagePath);
        // All items use the same image, so one failed load ends the loop.
        if (!shine) return;
        const cocos2d::Size size = item->getContentSize();
        // A child's position is measured from its parent's lower-left corner, so half the content
        // size centres the shine whatever the item's anchor point.
        shine->setPosition(cocos2d::Vec2(size.width / 2, size.height / 2));
        item->addChild(shine, 1);
    }
}

bool isNarrowScreen() { return Common::Utilities::isAspect4by3() || Common::Utilities::isAspect3by2(); }

// The anchor comes from a one-cell grid over the quiz area, moved right by a share of the visible
// width and down by 8. A visible width of 1000 shifts it by 142 on a narrow screen and 50
// otherwise. With fullBleed the top strip's height is taken off first.
cocos2d::Vec2 layoutAnchor(const AttributeBasedQuizLayer* layer, bool fullBleed) {
    const cocos2d::Size area = layer->getQuizAreaSize();
    const cocos2d::Vec2 o = layer->getQuizAreaOrigin();
    const float h = fullBleed ? area.height - QuizBaseLayer::TopStripHeight : area.height;
    const float shift = Common::Utilities::getVisibleSize().width * (isNarrowScreen() ? 0.142f : 0.05f);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x + shift, o.y - 8.0f, area.width, h), Controls::LayoutGrid::Kind6, 1, 1);
    // When the grid yields no location, the centre of the same shifted rectangle stands in.
    return grid && !grid->locations.empty() ? grid->locations.front()
                                            : cocos2d::Vec2(o.x + shift + area.width / 2, o.y - 8.0f + h / 2);
}

// The set's question and bgMusic are resource keys resolved through the loader; the music becomes
// the question audio. The caller receives the raw allocation.
Schema::AttributeQuizSchema* createQuestion(const ColorQuizData& data, const ColorQuizSet& set) {
    auto* question = new Schema::AttributeQuizSchema();
    Common::ResourceLoader* loader = Common::ResourceLoader::getInstance();
    question->questionText = loader->getLocString(set.question);
    question->questionBarColor = data.titleBGColor;
    question->questionAudio = loader->getAudio(set.bgMusic);
    question->matchKeys.push_back("colored_object");
    return question;
}

// The plain centre of the area, without the shift or strip allowance that layoutAnchor applies.
cocos2d::Vec2 quizAreaCentre(const AttributeBasedQuizLayer* layer) {
    const cocos2d::Vec2 o = layer->getQuizAreaOrigin();
    const cocos2d::Size s = layer->getQuizAreaSize();
    return cocos2d::Vec2(o.x + s.width / 2, o.y + s.height / 2);
}

}  // namespace ColorPages
}  // namespace Quiz
}  // namespace QvApp
