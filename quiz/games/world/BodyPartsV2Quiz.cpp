/*
 * Runs a dressing game in which parts come in one at a time to be dragged onto their places on a
 * figure. getData draws one set and one item from each of four lists, and addPart turns each item
 * into a draggable part waiting off screen and a fixed place for it. loadView brings in part 1; a
 * solved part then brings in the next number, until no part has that number and the panel slides
 * away. The numbers live in the selectors, so they have to run from 1 without a gap.
 */
#include "games/world/BodyPartsV2Quiz.h"

#include <cstdlib>
#include <memory>

#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/BodyPartsQuizData.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const PanelImage = "common/scenes/scene208/misc/grey_screen.png";
const size_t PartPrefixLength = 15;  // "bodyparts_item_"

// One item drawn at random from a list the caller knows is not empty.
const BodyPartsItem& anyOf(const std::vector<BodyPartsItem>& list) {
    return list[static_cast<size_t>(Common::Utilities::getRandomNumberWithinRange(0, static_cast<int>(list.size())))];
}
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;

BodyPartsV2Quiz* BodyPartsV2Quiz::create() { return createQuizLayer<BodyPartsV2Quiz>(); }

Schema::AttributeQuizSchema* BodyPartsV2Quiz::getData() {
    const std::string quizName = launchQuizName();
    // The cast from void* holds only because parseBodyPartsQuizData returns a BodyPartsQuizData.
    // The unique_ptr frees it when getData returns, so references into its lists must not outlive
    // this call.
    std::unique_ptr<BodyPartsQuizData> data(
        quizName.empty() ? nullptr : static_cast<BodyPartsQuizData*>(requestQuizDataWithParser(quizName, parseBodyPartsQuizData)));
    if (!data) {
        cocos2d::log("%s: no body-parts file for \"%s\"; the quiz is skipped", ClassName, quizName.c_str());
        return nullptr;
    }
    // The random draws below index into these lists, so a single empty one ends the quiz here,
    // before any schema is made.
    const std::string empty = data->firstEmptyList();
    if (!empty.empty()) {
        cocos2d::log("%s: the body-parts file of \"%s\" has no %s; the quiz is skipped", ClassName, quizName.c_str(), empty.c_str());
        return nullptr;
    }
    if (data->isFullBleed) applyFullBleed();

    const cocos2d::Size visible = Utilities::getVisibleSize();
    // These points and shift43 must be set before addPart reads them. With a visible size of 1024
    // by 768, parts wait at (1524, 384), beyond the right edge, and are presented at (954, 384).
    entryPoint = Vec2(visible.width + 500, visible.height / 2);
    presentationPoint = Vec2(visible.width - 70, visible.height / 2);
    shift43 = Utilities::isAspect4by3() ? -30.0f : 0.0f;

    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    quizSchema->backgroundUri = data->background;
    quizSchema->questionText = Common::ResourceLoader::getInstance()->getLocString(data->question);
    quizSchema->questionAudio = Common::ResourceLoader::getInstance()->getAudio(data->bgMusic);

    const cocos2d::Size panel = Utilities::getSpriteDimensions(PanelImage);
    auto* panelSchema = createStaticSpriteSchema(PanelImage, Vec2(visible.width - panel.width / 2, visible.height / 2));
    panelSchema->selector = PanelSelector;
    quizSchema->spriteSchemas.push_back(panelSchema);

    // n is the next free number. A set with 3 objects gives parts 1 to 3, then eyes 4, hairs 5,
    // specs 6 and dresses 7, so n ends at 8 and partCount at 7.
    int n = 1;
    const BodyPartsSet& set = data->sets[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(data->sets.size())))];
    for (const BodyPartsItem& item : set.objects) addPart(n++, item);
    for (const std::vector<BodyPartsItem>* list : {&data->eyes, &data->hairs, &data->specs, &data->dresses}) addPart(n++, anyOf(*list));
    partCount = n - 1;
    return quizSchema;
}

void BodyPartsV2Quiz::addPart(int n, const BodyPartsItem& item) {
    auto* part = new Schema::AttributeSpriteSchema();
    part->imageUri = item.imgSrc;
    // The image path is the match value. The place below copies these attributes, so a part and
    // its place agree on PegHoleHash, the one key in matchKeys.
    part->attributes[HoleKeys::PegHoleHash] = item.imgSrc;
    part->attributes[HoleKeys::PegHoleOverlap] = PlaceOverlap;
    part->touchEndAudio = item.audioId;
    part->position = entryPoint;
    part->homePositions = {entryPoint};
    part->isDraggable = true;
    part->zOrder = 501;
    part->selector = Utilities::format(PartSelector, Utilities::itos(n));
    quizSchema->spriteSchemas.push_back(part);

    auto* place = new Schema::AttributeSpriteSchema();
    place->imageUri = item.imgSrc;
    place->attributes = part->attributes;
    place->touchEndAudio = item.audioId;
    // loadView moves the figure by the same shift43, which keeps the places lined up with it: an
    // item x of 140 becomes 110 on a 4:3 screen.
    place->position = Vec2(item.x + shift43, item.y);
    place->isDraggable = false;
    place->isClickable = false;
    place->isHole = true;
    place->hasShadow = true;
    place->opacity = 1;
    place->zOrder = 500;
    quizSchema->spriteSchemas.push_back(place);
}

void BodyPartsV2Quiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    if (cocos2d::Node* figure = Common::DomUtils::querySelector(this, FigureSelector))
        figure->setPositionX(figure->getPositionX() + shift43);
    else
        cocos2d::log("%s: the background has no figure \"%s\"; nothing is moved", ClassName, FigureSelector);
    presentBodyPart(Utilities::format(PartSelector, "1"));
}

void BodyPartsV2Quiz::presentBodyPart(const std::string& selector) {
    const cocos2d::Size visible = Utilities::getVisibleSize();
    if (cocos2d::Node* node = Common::DomUtils::querySelector(this, selector)) {
        // The home position moves along with the part, as addPart had set it to the off-screen
        // entry point.
        if (auto* part = dynamic_cast<AttributeQuizBaseSprite*>(node)) part->homePositions = {presentationPoint};
        node->runAction(cocos2d::MoveTo::create(0.5f, presentationPoint));
        return;
    }
    // Reached when no part has the number asked for: after part 7 of 7, the search for part 8
    // finds nothing and the panel leaves to the right.
    if (cocos2d::Node* panel = Common::DomUtils::querySelector(this, PanelSelector))
        panel->runAction(cocos2d::MoveTo::create(0.5f, Vec2(visible.width + panel->getContentSize().width, visible.height / 2)));
}

void BodyPartsV2Quiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(node);
    const std::string selector = sprite && sprite->getSchema() ? sprite->getSchema()->selector : std::string();
    if (selector.size() > PartPrefixLength) {
        // Skipping the 15 characters of the prefix leaves the number: "bodyparts_item_3" gives 3,
        // so part 4 comes in. A shorter selector presents nothing, but the base handler still gets
        // the node.
        const int n = std::atoi(selector.c_str() + PartPrefixLength);
        presentBodyPart(Utilities::format(PartSelector, Utilities::itos(n + 1)));
    }
    callBaseOnSolutionSpriteClicked(this, node);
}

}  // namespace Quiz
}  // namespace QvApp
