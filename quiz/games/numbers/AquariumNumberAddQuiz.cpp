/*
 * Runs an adding round in an aquarium scene: the fish tapped in two small tanks swim into a large
 * one and are counted aloud as they go. getData draws the counts and places the scene through
 * createQuestion, then collects the records for boards, fish and tanks. A tap reaches
 * onSolutionSpriteClicked, which raises the count and turns the points of createFishPath into a
 * chain of moves. The slots of the large tank are shared state that is used up fish by fish.
 * Positions and sizes come from the scene's placement, which must exist before anything is
 * measured.
 */
#include "games/numbers/AquariumNumberAddQuiz.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/ScenePlacement.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldSceneObjectSchema;

namespace {
const char* const NumeralTemplate = "number_set20_medium_{0}";
const char* const PipePartTemplate = "rws141_aquarium_pipe_{0}_part";
const char* const BacksideTemplate = "rws141_{0}_small_aquarium_backside";
const char* const LargeAquarium = "rws141_aquarium_large";
const char* const NumberBoardTemplate = "rws141_aquarium_{0}_number_bg";
const char* const SignBoardTemplate = "rws141_aquarium_{0}_sign_bg";
const char* const SignTemplate = "rws141_aquarium_{0}_sign";
const char* const PartTemplate = "rws141_aquarium_{0}";
const char* const PipeParts[] = {"pipe_left_part", "pipe_right_part", "pipe_bottom_part", "pipe", "left_front", "right_front"};
// The aquariums themselves, drawn by the quiz too: the scene is fitted to the quiz area's width, so
// a narrow screen shows both small aquariums whole.
const char* const Aquariums[] = {"rws141_left_small_aquarium_backside", "rws141_right_small_aquarium_backside",
                                 "rws141_aquarium_large"};
// Holds "left" or "right" on a fish. createFishPath puts the value into PipePartTemplate, so it
// must stay a word that the scene's ids use.
const char* const SideAttribute = "position";
// A fish passes behind the number and sign boards, since 4 is below 5, and a figure stands in
// front of its board.
constexpr int FishZOrder = 4;
constexpr int BoardZOrder = 5;
constexpr int FigureZOrder = 6;
// One stretch of the swim. The shrinking of the fish and the wait before the end of the quiz are
// timed by it as well.
constexpr float LegSeconds = 0.5f;
// The small aquariums' glass, as a share of a tank's height, kept clear of fish.
constexpr float GlassShare = 0.1f;
}  // namespace

AquariumNumberAddQuiz* AquariumNumberAddQuiz::create() { return createQuizLayer<AquariumNumberAddQuiz>(); }

AquariumNumberAddQuiz::AquariumNumberAddQuiz() = default;
AquariumNumberAddQuiz::~AquariumNumberAddQuiz() = default;

// The null returns come before quizSchema_ is made, so they leave no records behind. The set gives
// the pictures, createQuestion the counts they are checked against, and the create methods need
// both.
Schema::AttributeQuizSchema* AquariumNumberAddQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    currentSet_ = play.set;
    setPanelAdWanted(true);

    // The set's pictures in a list of the quiz's own, shuffled; the catalogue's set keeps its order.
    Schema::RealWorldTypeSchema* pictures = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSetWithoutObjectIds(
        currentSet_->objectSrc, currentSet_->excludeObjectIds);
    // Emptied first because the list is a member, and a second call would otherwise add to it.
    fishObjects_.clear();
    if (pictures)
        for (Schema::RealWorldObjectSchema* object : pictures->objects)
            if (object && !object->imagePath.empty()) fishObjects_.push_back(object);
    std::shuffle(fishObjects_.begin(), fishObjects_.end(), Utilities::getRandomGenerator());
    if (!createQuestion()) return nullptr;
    // Both tanks take their pictures from the start of the same list, so the larger group decides
    // and not the sum: for 3 + 5 fish five pictures are enough, and the three on the left appear
    // on the right too.
    const int larger = std::max(leftCount_, rightCount_);
    if (static_cast<int>(fishObjects_.size()) < larger) {
        cocos2d::log("%s: set \"%s\" has %d fish pictures in \"%s\" but an aquarium holds %d; the quiz is skipped",
                     ClassName, currentSet_->id.c_str(), static_cast<int>(fishObjects_.size()),
                     currentSet_->objectSrc.c_str(), larger);
        return nullptr;
    }

    quizSchema_ = createSetQuestionSchema(*currentSet_);
    quizSchema_->matchKeys.push_back(HoleKeys::PegHoleHash);
    for (const auto& part : {createNumberBoardSchemas(), createFishSchemas(), createPipeSchemas()})
        quizSchema_->spriteSchemas.insert(quizSchema_->spriteSchemas.end(), part.begin(), part.end());
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, currentSet_->objectSrc, "");
    return quizSchema_;
}

// Draws counts from 1 to LargestAddend. A small tank has 2 x 3 = 6 places and the large one 2 x 5
// = 10 slots, so LargestAddend may not go above 5: with 6 + 6 fish two would find no slot and stop
// below the equals sign.
bool AquariumNumberAddQuiz::createQuestion() {
    leftCount_ = Utilities::getRandomNumberWithinRange(1, LargestAddend + 1);
    rightCount_ = Utilities::getRandomNumberWithinRange(1, LargestAddend + 1);
    totalCount_ = leftCount_ + rightCount_;
    movedFishCount_ = 0;
    scene_ = RealWorld::RealWorldSceneStore::getInstance()->getScene(SceneId);
    if (!scene_) {
        cocos2d::log("%s: no scene \"%s\"; the quiz is skipped", ClassName, SceneId);
        return false;
    }
    // Comes before the water rectangles and the slots, which are worked out from its centres and
    // scale.
    placement_ = std::make_unique<ScenePlacement>(ScenePlacement::fittedToWidth(*scene_, getQuizAreaOrigin(), getQuizAreaSize()));
    // Every object the quiz places must be in the scene.
    std::vector<std::string> ids{Utilities::format(BacksideTemplate, "left"), Utilities::format(BacksideTemplate, "right"),
                                 LargeAquarium};
    for (const char* side : {"left", "right", "large"}) ids.push_back(Utilities::format(NumberBoardTemplate, side));
    for (const char* sign : {"plus", "equal"}) ids.push_back(Utilities::format(SignBoardTemplate, sign));
    for (const char* side : {"left", "right"}) ids.push_back(Utilities::format(PipePartTemplate, side));
    for (const char* part : PipeParts) ids.push_back(Utilities::format(PartTemplate, part));
    // getSceneObject can give null, and the methods that place things use its result without
    // asking. This loop makes that hold, so a scene id newly used there has to join the list
    // above. The figures are not in it, because createNumberBoardSchemas looks for them itself.
    for (const std::string& id : ids)
        if (!findSceneObject(*scene_, id, ClassName)) {
            cocos2d::log("%s: the quiz is skipped", ClassName);
            return false;
        }
    leftWaterRect_ = getSmallAquariumWaterRect("left");
    rightWaterRect_ = getSmallAquariumWaterRect("right");
    computeLargeAquariumSlots();
    return true;
}

RealWorldSceneObjectSchema* AquariumNumberAddQuiz::getSceneObject(const std::string& id) const {
    return scene_ ? findSceneObject(*scene_, id, ClassName) : nullptr;
}

Rect AquariumNumberAddQuiz::getSmallAquariumWaterRect(const std::string& side) const {
    RealWorldSceneObjectSchema* wall = getSceneObject(Utilities::format(BacksideTemplate, side));
    const Vec2 c = placement_->centreOf(*wall);
    const Size s = Utilities::getSpriteDimensions(wall->imagePath) * placement_->scale();
    // The lower 70% of the wall, inside the glass round its sides and bottom: a fish filling its
    // place at the edge of the wall would sit on the tank's rim.
    const float glass = GlassShare * s.height;
    // For a wall drawn 200 x 100 with its centre at (300, 200) the glass is 10: the rectangle
    // starts at (210, 160) and is 180 wide and 60 high. Its top lies at 220, which is 70% up from
    // the wall's bottom at 150.
    return Rect(c.x - s.width / 2 + glass, c.y - s.height / 2 + glass, s.width - 2 * glass, 0.7f * s.height - glass);
}

void AquariumNumberAddQuiz::computeLargeAquariumSlots() {
    RealWorldSceneObjectSchema* large = getSceneObject(LargeAquarium);
    const Vec2 c = placement_->centreOf(*large);
    // The size is cut to 0.8 about the same centre, so a tenth of the tank stays free along each
    // side.
    const Size s = Utilities::getSpriteDimensions(large->imagePath) * (0.8f * placement_->scale());
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height), Controls::LayoutGrid::Kind6, 2, 5);
    // Stored back to front because createFishPath takes slots from the end: the last entry is the
    // grid's first cell, and so the fish fill the grid in its own order.
    largeAquariumSlots_.assign(grid->locations.rbegin(), grid->locations.rend());
}

std::vector<AttributeSpriteSchema*> AquariumNumberAddQuiz::createNumberBoardSchemas() {
    auto* catalogue = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Board id -> figure id, emitted in the order of the board ids.
    std::map<std::string, std::string> boards{
        {Utilities::format(NumberBoardTemplate, "left"), Utilities::format(NumeralTemplate, leftCount_)},
        {Utilities::format(NumberBoardTemplate, "right"), Utilities::format(NumeralTemplate, rightCount_)},
        {Utilities::format(NumberBoardTemplate, "large"), Utilities::format(NumeralTemplate, totalCount_)},
        {Utilities::format(SignBoardTemplate, "plus"), Utilities::format(SignTemplate, "plus")},
        {Utilities::format(SignBoardTemplate, "equal"), Utilities::format(SignTemplate, "equal")}};
    std::vector<AttributeSpriteSchema*> out;
    // The map sorts by id, so the boards come out as equal, large, left, plus, right, each
    // followed by its figure at the same centre.
    for (const auto& [boardId, figureId] : boards) {
        RealWorldSceneObjectSchema* board = getSceneObject(boardId);
        const Vec2 centre = placement_->centreOf(*board);
        // A figure that is part of the scene takes the scene's picture; otherwise the catalogue is
        // asked by the same id. The loop runs on after a hit, so with a repeated id the last one
        // counts.
        RealWorldSceneObjectSchema* inScene = nullptr;
        for (RealWorldSceneObjectSchema* object : scene_->objects)
            if (object && object->id == figureId) inScene = object;
        const std::string figureImage = inScene ? inScene->imagePath : catalogue->getObjectProperty(figureId, "imageUri");
        AttributeSpriteSchema* b = createStaticSpriteSchema(board->imagePath, centre);
        b->zOrder = BoardZOrder;
        b->scale = placement_->scale();
        out.push_back(b);
        AttributeSpriteSchema* f = createStaticSpriteSchema(figureImage, centre);
        f->zOrder = FigureZOrder;
        // The numeral keeps its own colours: a light green tint over a coloured numeral muddies it.
        f->scale = 0.6f * placement_->scale();
        f->opacity = 220;
        f->selector = boardId + "_figure";
        out.push_back(f);
    }
    return out;
}

// The pictures face left as drawn, so only the left group is mirrored: its fish look right and
// those of the right group look left.
std::vector<AttributeSpriteSchema*> AquariumNumberAddQuiz::createFishSchemas() {
    std::vector<AttributeSpriteSchema*> fish = createFishGroup(leftWaterRect_, "left", leftCount_, true);
    for (AttributeSpriteSchema* r : createFishGroup(rightWaterRect_, "right", rightCount_, false)) fish.push_back(r);
    return fish;
}

// Takes the first count places of a shuffled 2 x 3 grid, so no two fish of a tank share a place.
// Picture i is fishObjects_[i], which is in range because getData has already compared the larger
// count with the length of the list.
std::vector<AttributeSpriteSchema*> AquariumNumberAddQuiz::createFishGroup(const Rect& rect, const std::string& side,
                                                                          int count, bool mirrored) {
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 2, 3);
    std::vector<Vec2> places = grid->locations;
    std::shuffle(places.begin(), places.end(), Utilities::getRandomGenerator());
    std::vector<AttributeSpriteSchema*> out;
    for (int i = 0; i < count && i < static_cast<int>(places.size()); ++i) {
        AttributeSpriteSchema* r = createClickableSpriteSchema(fishObjects_[static_cast<size_t>(i)]->imagePath,
                                                               places[static_cast<size_t>(i)], grid->cellSize);
        // Each fish counts as a solution: the task is to move them all, not to choose among them.
        r->isSolution = true;
        r->flipX = mirrored;
        r->attributes[SideAttribute] = side;
        r->raisesWhileDragging = false;
        r->zOrder = FishZOrder;
        r->selector = side + "Fish";
        out.push_back(r);
    }
    return out;
}

std::vector<AttributeSpriteSchema*> AquariumNumberAddQuiz::createPipeSchemas() {
    std::vector<std::string> ids(std::begin(Aquariums), std::end(Aquariums));
    for (const char* part : PipeParts) ids.push_back(Utilities::format(PartTemplate, part));
    std::vector<AttributeSpriteSchema*> out;
    for (const std::string& id : ids) {
        RealWorldSceneObjectSchema* object = getSceneObject(id);
        AttributeSpriteSchema* r = createStaticSpriteSchema(object->imagePath, placement_->centreOf(*object));
        // The scene's own order is kept, so parts with a zIndex below FishZOrder lie behind the
        // fish and parts above it in front, and a fish can seem to be inside a tank or pipe.
        r->zOrder = object->zIndex;
        r->scale = placement_->scale();
        out.push_back(r);
    }
    return out;
}

// Gives four points: the pipe on the fish's side, the plus board, a point under the equals board
// and a slot in the large tank. The slot is removed as it is read, so call this once per fish.
// With no slot left the path ends at the third point; a fish without a side takes the left pipe.
std::vector<Vec2> AquariumNumberAddQuiz::createFishPath(const AttributeSpriteSchema& fish) {
    const auto side = fish.attributes.find(SideAttribute);
    const std::string pipe = Utilities::format(PipePartTemplate, side == fish.attributes.end() ? "left" : side->second);
    std::vector<Vec2> path;
    for (const std::string& id : {pipe, Utilities::format(SignBoardTemplate, "plus")})
        path.push_back(placement_->centreOf(*getSceneObject(id)));
    // The 50 is in the scene's own units and scales with it: at scale 0.5 the point lies 25 below
    // the board's centre.
    path.push_back(placement_->centreOf(*getSceneObject(Utilities::format(SignBoardTemplate, "equal"))) -
                   Vec2(0, 50 * placement_->scale()));
    if (!largeAquariumSlots_.empty()) {
        path.push_back(largeAquariumSlots_.back());
        largeAquariumSlots_.pop_back();
    }
    return path;
}

void AquariumNumberAddQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // The last fish's swim (four legs) ends in the large aquarium before the end of the quiz shows.
    setEndOfQuizDelay(4 * LegSeconds + 0.2f);
}

void AquariumNumberAddQuiz::onSolutionSpriteClicked(cocos2d::Node* fish) {
    onSolutionSpriteClickedWithSparkle(this, fish);
    // Raised before the voice, so the first fish is "number_1". It counts on across both tanks:
    // for 2 + 3 fish the last tap asks for "number_5", the total on the large board.
    // createQuestion sets it back to 0.
    ++movedFishCount_;
    Services::AudioManager::getInstance()->playAudioFromId(Utilities::format("number_{0}", movedFishCount_));
    AttributeSpriteSchema* record = getSchema(fish);
    // Without its record the fish's side is unknown, so it does not swim, though it has been
    // counted.
    if (!record) return;
    // Every fish of the sets is drawn facing left: before each leg it turns to face the way it swims.
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(fish);
    std::vector<cocos2d::FiniteTimeAction*> legs;
    // The moves run later, so the node's own position does not change during the loop; from
    // carries the end of each leg over to the next.
    Vec2 from = fish->getPosition();
    for (const Vec2& point : createFishPath(*record)) {
        const float across = point.x - from.x;
        // A leg that goes one unit or less across is nearly upright and keeps the facing of the
        // leg before.
        if (sprite && std::abs(across) > 1.0f) {
            const bool right = across > 0;
            // A picture that faces left looks right when flipped, so the flag is the direction
            // itself. The turn is a step of the sequence, as flipping here would leave the fish
            // facing the way of its last leg from the start. right is captured by value because
            // the callback runs after the loop is over.
            legs.push_back(cocos2d::CallFunc::create([sprite, right] { sprite->setFlippedX(right); }));
        }
        legs.push_back(cocos2d::MoveTo::create(LegSeconds, point));
        from = point;
    }
    // Runs beside the first leg and multiplies the scale the fish already has, so it is down to
    // four fifths of its size when it reaches the pipe.
    fish->runAction(cocos2d::ScaleBy::create(LegSeconds, 0.8f));
    if (!legs.empty()) fish->runAction(cocos2d::Sequence::create(legs));
}

}  // namespace Quiz
}  // namespace QvApp
