/*
 * Asks for the word that names a numeral and takes a butterfly dropped on a card as the answer.
 * getData picks two entries of the set, keeps the asked one's value in askedValue_, lays out two
 * grids and builds cards, flower and butterfly in that order. The butterfly is tied to the right
 * card by a shared hash value and by answerOptionUri_, which the card builder leaves behind, so
 * the cards must come first. Both builders are called as virtual methods, so a subclass can change
 * the way of answering and keep the rest.
 */
#include "games/numbers/NumberNamesQuiz.h"

#include <algorithm>

#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {
const char* const FlowerId = "quizchrome_set1_flower";
const char* const FlowerNumeralTemplate = "number_set20_medium_{0}";
// The flower's numeral keeps its own colours: a tint over a coloured numeral muddies it. White
// tints nothing.
const char* const FlowerNumeralColor = "ffffff";
const char* const ButterflyObjectId = "quizchrome_set1_butterfly";
// Filled with the asked value for both the right card and the butterfly, for example "number_7" on
// each; the two strings must stay equal for the drop to match.
const char* const DarkHoleValueTemplate = "number_{0}";
const char* const ButterflyOverlap = "100";
constexpr int CardZOrder = 500;

// A whole decimal number: digits only, at most nine of them.
bool isDecimal(const std::string& text) {
    // Nine digits keep the std::stoi in createOptionSchemas within an int: 999999999 fits, while
    // ten digits may not. An empty text, "-3" and "12a" are turned down.
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

NumberNamesQuiz* NumberNamesQuiz::create() { return createQuizLayer<NumberNamesQuiz>(); }

NumberNamesQuiz::~NumberNamesQuiz() = default;

std::string NumberNamesQuiz::cardFrameId(int value) {
    return Utilities::format("quizchrome_set1_rectangle_{0}", value > 10 ? "2" : "1");
}

Schema::AttributeQuizSchema* NumberNamesQuiz::createQuizSchema(const QuizSet& set) {
    Schema::AttributeQuizSchema* quiz = createSetQuestionSchema(set);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    return quiz;
}

std::string NumberNamesQuiz::numberAudioId() const { return "number_" + askedValue_; }

Schema::AttributeQuizSchema* NumberNamesQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    currentSet_ = play.set;
    setPanelAdWanted(true);

    // The set's numbers, shuffled in a list of the quiz's own: the catalogue's set keeps its order.
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* numbers = store->getSetWithObjectIds(currentSet_->objectSrc, currentSet_->includeObjectIds);
    std::vector<RealWorldObjectSchema*> objects;
    if (numbers)
        for (RealWorldObjectSchema* object : numbers->objects)
            if (object && isDecimal(object->value)) objects.push_back(object);
    // One number is asked and another fills the second card, so a single usable entry can't make a
    // question.
    if (objects.size() < 2) {
        cocos2d::log("%s: set \"%s\" has %d numbers with a decimal value in \"%s\" (two are needed); the quiz is skipped",
                     launchQuizName().c_str(), currentSet_->id.c_str(), static_cast<int>(objects.size()),
                     currentSet_->objectSrc.c_str());
        return nullptr;
    }
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    numberObject_ = objects[0];
    distractorObject_ = objects[1];
    askedValue_ = numberObject_->value;

    quizSchema_ = createQuizSchema(*currentSet_);
    // Must run before the two grid methods, which read the fractions set here; the schema builders
    // in turn read the grids.
    initLayoutDefaults();
    createSceneGrid();
    createOptionGrid();
    // Cards before butterfly: createOptionSchemas stores answerOptionUri_, which
    // createButterflySchema passes on.
    for (AttributeSpriteSchema* card : createOptionSchemas()) quizSchema_->spriteSchemas.push_back(card);

    AttributeSpriteSchema* flower =
        createCountSpriteSchema(FlowerId, Utilities::format(FlowerNumeralTemplate, askedValue_), FlowerNumeralColor,
                                sceneGrid_->locations[1], sceneGrid_->cellSize * 0.75f);
    flower->selector = "numberFlower";
    quizSchema_->spriteSchemas.push_back(flower);
    // An override may return null to play without a butterfly.
    if (AttributeSpriteSchema* butterfly = createButterflySchema()) quizSchema_->spriteSchemas.push_back(butterfly);
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, currentSet_->objectSrc, "");
    return quizSchema_;
}

void NumberNamesQuiz::initLayoutDefaults() {
    optionRows_ = 2;
    optionAreaWidthFraction_ = 0.3f;
    optionAreaLeftFraction_ = 0.1f;
    sceneAreaMarginFraction_ = 0.1f;
}

void NumberNamesQuiz::createOptionGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // With an area 1000 wide the column of cards runs from 100 to 400, measured from the area's
    // left edge.
    optionAreaRect_ = cocos2d::Rect(o.x + optionAreaLeftFraction_ * area.width, o.y,
                                    optionAreaWidthFraction_ * area.width, 0.8f * area.height);
    optionGrid_ = Controls::LayoutHelper::getLocationsInGrid(optionAreaRect_, Controls::LayoutGrid::Kind6,
                                                                 optionRows_, 1);
}

void NumberNamesQuiz::createSceneGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const float half = area.width / 2;
    // The left margin is a share of the full width, while the width shrinks by shares of the half.
    // For an area 1000 wide the scene starts at 500 + 100 = 600 and is 500 * 0.8 = 400 wide, so it
    // ends at the area's right edge.
    const cocos2d::Rect rect(o.x + half + sceneAreaMarginFraction_ * area.width, o.y,
                             half * (1 - 2 * sceneAreaMarginFraction_), 0.9f * area.height);
    sceneGrid_ = Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 2, 1);
}

std::vector<AttributeSpriteSchema*> NumberNamesQuiz::createOptionSchemas() {
    std::vector<RealWorldObjectSchema*> pair{numberObject_, distractorObject_};
    // A second shuffle, this time of the places: without it the asked number would always lie on
    // the first card.
    std::shuffle(pair.begin(), pair.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> cards;
    for (size_t i = 0; i < pair.size() && i < optionGrid_->locations.size(); ++i) {
        RealWorldObjectSchema* object = pair[i];
        auto* card = new AttributeSpriteSchema();
        card->imageUri = Common::PotpourriSprite::getNumberNamesOptionUri(object->value, object->label, "");
        card->position = optionGrid_->locations[i];
        card->zOrder = CardZOrder;
        card->isDraggable = false;
        // No card reacts to a tap or a drag of its own; the answer comes from dropping the
        // butterfly.
        card->isClickable = false;
        card->isHole = false;
        card->selector = "numberCard";
        if (object->value == askedValue_) {
            card->isHole = true;
            card->isSolution = true;
            card->attributes[HoleKeys::DarkHoleHash] = Utilities::format(DarkHoleValueTemplate, askedValue_);
            // The frame's width gives the landing point, half a frame to the right of the card's
            // position: a card at x = 250 with a frame 300 wide takes the butterfly at x = 400.
            const Size frame =
                Utilities::getSpriteDimensions(RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(
                    cardFrameId(std::stoi(askedValue_)), "imageUri"));
            card->darkHolePoints.push_back(Vec2(card->position.x + frame.width / 2, card->position.y));
            answerOptionUri_ = card->imageUri;
        }
        cards.push_back(card);
    }
    return cards;
}

AttributeSpriteSchema* NumberNamesQuiz::createButterflySchema() {
    const std::string image =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(ButterflyObjectId, "imageUri");
    AttributeSpriteSchema* butterfly = createDarkHolePegSchema(
        image, Utilities::format(DarkHoleValueTemplate, askedValue_), answerOptionUri_, sceneGrid_->locations[0]);
    butterfly->attributes[HoleKeys::PegHoleOverlap] = ButterflyOverlap;
    // Sized by the cards' cell, not by its own cell in the scene, so it keeps its proportion to
    // the card it lands on.
    butterfly->fitSize = optionGrid_->cellSize * 0.5f;
    butterfly->selector = "butterfly";
    return butterfly;
}

void NumberNamesQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// The number spoken comes from askedValue_, not from the node, so it doesn't depend on which
// sprite is passed in.
void NumberNamesQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    onSolutionSpriteClickedWithSparkle(this, node);
    Services::AudioManager::getInstance()->playAudioFromId(numberAudioId());
}

}  // namespace Quiz
}  // namespace QvApp
