/*
 * Builds a number puzzle on a train scene and plays the train's departure once it is solved.
 * getData draws the numbers, lays out the grids for waggons and options and returns the schema of
 * tiles and holes; loadView then places them and seats the animals. When a touch ends, a tile let
 * go over a waggon is first moved onto its question mark, and the base class handles the drop
 * after that. Completion starts a timed chain: smoke and sound, then wheels and motion, then the
 * framework's own completion. The later steps find their nodes by selector and attribute strings,
 * so renaming one means changing both ends.
 */
#include "games/numbers/BeforeAfterNumberQuiz.h"

#include <algorithm>
#include <set>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/ParticleSystem.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/ScenePlacement.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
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
using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {
const char* const WaggonPrefix = "rws140_train_waggon_";
const char* const EngineSelector = "rws140_train_engine";
const char* const FrameObject = "quizchrome_set1_frame_yellow";
const char* const AnimalSet = "animal_set11_medium";
const char* const SmokeTemplate = "common/scenes/scene140/smoke_{0}.png";
const char* const TrainEffect = "effect_train";
// The train's own parts are looked up by this attribute. The number sprites created here get the
// one below instead, and driveTrainAway gathers both groups.
const char* const MovableTrainPart = "isMovableTrainPart";
const char* const LeavesWithTrain = "isMovableTrainPart1";
// The wait between the solved puzzle and the first movement; startTrainDeparture adds it to both
// of its timers.
constexpr float SmokeSeconds = 2.0f;

std::string imageOf(const std::string& id) {
    return RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(id, "imageUri");
}

// Moves the node by `dx` points of the screen to the left within its own parent, over `seconds`.
void driveLeft(cocos2d::Node* node, float dx, float seconds) {
    cocos2d::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    // The target is worked out in world space and converted back, so parts whose parents are
    // scaled differently still cover the same distance on the screen. Within a parent scaled to
    // 0.5, a dx of 100 becomes 200 of the parent's own points.
    const Vec2 here = parent->convertToWorldSpace(node->getPosition());
    const Vec2 there = parent->convertToNodeSpace(Vec2(here.x - dx, here.y));
    node->runAction(cocos2d::MoveTo::create(seconds, there));
}
}  // namespace

BeforeAfterNumberQuiz* BeforeAfterNumberQuiz::create() { return createQuizLayer<BeforeAfterNumberQuiz>(); }

// Constructor and destructor are defaulted here because the header only forward-declares
// ScenePlacement: the unique_ptr needs the complete type wherever it may have to delete it.
BeforeAfterNumberQuiz::BeforeAfterNumberQuiz() = default;
BeforeAfterNumberQuiz::~BeforeAfterNumberQuiz() = default;

// Starts from the two neighbours and draws until a third number joins them. The set ignores
// duplicates and the middle number is refused, so the loop ends with three different numbers. For
// 5 it starts with {4, 6}; a draw of 4 or 5 changes nothing, a draw of 9 gives {4, 6, 9}.
std::vector<int> BeforeAfterNumberQuiz::drawOptions(int middle) {
    std::set<int> numbers{middle - 1, middle + 1};
    while (numbers.size() < 3) {
        const int c = Utilities::getRandomNumberWithinRange(1, 10);
        if (c != middle) numbers.insert(c);
    }
    std::vector<int> options(numbers.begin(), numbers.end());
    // A set iterates in ascending order, so without the shuffle the smallest number would stand on
    // the left each time.
    std::shuffle(options.begin(), options.end(), Utilities::getRandomGenerator());
    return options;
}

// Returns nullptr when no play data opens or the scene cannot carry the quiz. The numbers and
// grids must exist before the sprite schemas are made, hence createQuestion comes first.
Schema::AttributeQuizSchema* BeforeAfterNumberQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    setPanelAdWanted(true);
    quizSchema_ = createSetQuestionSchema(*play.set);
    // Tiles and holes are paired by this key: both sides are created with the same "number_{n}"
    // text, so the tile for 4 belongs to the question mark standing for 4.
    quizSchema_->matchKeys.push_back(HoleKeys::PegHoleHash);
    if (!createQuestion()) {
        // The schema already exists when the question fails, so it is deleted here and the member
        // cleared; otherwise it would keep pointing at freed memory.
        delete quizSchema_;
        quizSchema_ = nullptr;
        return nullptr;
    }
    for (AttributeSpriteSchema* r : createOptionSchemas()) quizSchema_->spriteSchemas.push_back(r);
    for (AttributeSpriteSchema* r : createTrainNumberSchemas()) quizSchema_->spriteSchemas.push_back(r);
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(play.set->id, SceneId, "");
    return quizSchema_;
}

// Loads the scene, draws the numbers and computes both grids. It returns false only before the
// placement and the numbers are set, when the scene or its waggon is absent.
bool BeforeAfterNumberQuiz::createQuestion() {
    trainMoveDuration_ = 3.0f;
    numberImageFormat_ = "number_set17_{0}";
    questionMarkImage_ = "quizchrome_set1_question_mark";
    scene_ = RealWorld::RealWorldSceneStore::getInstance()->getScene(SceneId);
    // computeWaggonGrid takes the first match of this same lookup without a check of its own, so
    // an empty result has to stop the quiz here.
    if (!scene_ ||
        RealWorld::RealWorldSceneStore::getInstance()->getSceneObjectsMatchingId(scene_->objects, WaggonPrefix).empty()) {
        cocos2d::log("%s: scene \"%s\" with a train waggon (\"%s...\") is missing; the quiz is skipped", ClassName, SceneId,
                     WaggonPrefix);
        return false;
    }
    placement_ = std::make_unique<ScenePlacement>(*scene_, getQuizAreaOrigin(), getQuizAreaSize());
    // The upper bound is excluded, so the middle number is 2 to 8. That keeps its neighbours
    // within 1 to 9, the range from which drawOptions takes the third number.
    middleNumber_ = Utilities::getRandomNumberWithinRange(2, 9);
    beforeNumber_ = middleNumber_ - 1;
    afterNumber_ = middleNumber_ + 1;
    options_ = drawOptions(middleNumber_);
    trainNumbers_ = {beforeNumber_, middleNumber_, afterNumber_};
    // The waggon grid must come first: the option grid is sized from waggonCellSize_, which is set
    // there.
    computeWaggonGrid();
    computeOptionGrid();
    return true;
}

// Lays three cells in a row from the left edge of the first matching waggon, each meant to cover
// one waggon. This relies on that waggon being the leftmost of the three and on the others
// following at a distance of one waggon width.
void BeforeAfterNumberQuiz::computeWaggonGrid() {
    Schema::RealWorldSceneObjectSchema* waggon =
        RealWorld::RealWorldSceneStore::getInstance()->getSceneObjectsMatchingId(scene_->objects, WaggonPrefix).front();
    const Vec2 c = placement_->centreOf(*waggon);
    const float w = waggon->width, h = waggon->height;
    // The row leaves out the lowest quarter of the waggon. With a centre of (300, 200), a width of
    // 200 and a height of 160, it starts at x = 200 and y = 200 - 80 + 40 = 160, and is 600 wide
    // and 120 high. The casts drop fractions.
    waggonGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(static_cast<float>(static_cast<int>(c.x - w / 2)), static_cast<float>(static_cast<int>(c.y - h / 2 + 0.25f * h)),
             static_cast<float>(static_cast<int>(3 * w)), 0.75f * h),
        Controls::LayoutGrid::Kind6, 1, 3);
    waggonCellSize_ = waggonGrid_->cellSize;
}

// Centres a row of three waggon-sized cells across the quiz area, its lower edge five eighths of
// the way up. In an area 1000 by 640 with cells 200 wide, the row starts 200 from the left and 400
// from the bottom.
void BeforeAfterNumberQuiz::computeOptionGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const float cw = waggonCellSize_.width, ch = waggonCellSize_.height;
    optionGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect((area.width - 3 * cw) / 2 + o.x, 5 * area.height / 8 + o.y, 3 * cw, ch), Controls::LayoutGrid::Kind6, 1, 3);
}

std::string BeforeAfterNumberQuiz::numberImage(int n) const { return imageOf(Utilities::format(numberImageFormat_, n)); }

// Makes two sprites for each option, the draggable number and the yellow frame behind it. Only the
// number is a peg, so the frame stays in place when the tile is dragged away.
std::vector<AttributeSpriteSchema*> BeforeAfterNumberQuiz::createOptionSchemas() {
    std::vector<AttributeSpriteSchema*> out;
    const std::string frame = imageOf(FrameObject);
    for (size_t i = 0; i < options_.size() && i < optionGrid_->locations.size(); ++i) {
        const int n = options_[i];
        const Vec2 place = optionGrid_->locations[i];
        AttributeSpriteSchema* tile = createPegSpriteSchema(numberImage(n), Utilities::format("number_{0}", n), place);
        tile->color = Utilities::parseHexColor("CA4B9C");
        // One step above the border's raise, so that the frame does not cover its number.
        tile->zOrder += 2;
        tile->selector = "numberTile";
        // Only the two right answers end up on the train; the third number is left unmarked and
        // stays behind when the train leaves.
        if (n == beforeNumber_ || n == afterNumber_) tile->attributes[LeavesWithTrain] = "true";
        out.push_back(tile);
        AttributeSpriteSchema* border = createStaticSpriteSchema(frame, place);
        border->fitSize = optionGrid_->cellSize;
        border->zOrder += 1;
        out.push_back(border);
    }
    return out;
}

// Makes the three numbers on the waggons, all as peg holes. The middle one has a key too, but
// drawOptions never offers that number, so no tile matches it.
std::vector<AttributeSpriteSchema*> BeforeAfterNumberQuiz::createTrainNumberSchemas() {
    std::vector<AttributeSpriteSchema*> out;
    for (size_t i = 0; i < trainNumbers_.size() && i < waggonGrid_->locations.size(); ++i) {
        const int n = trainNumbers_[i];
        const bool missing = n == beforeNumber_ || n == afterNumber_;
        const std::string image = missing ? imageOf(questionMarkImage_) : numberImage(n);
        AttributeSpriteSchema* hole =
            createPegHoleSchema(image, Utilities::format("number_{0}", n), waggonGrid_->locations[i]);
        // A question mark is dimmed, kept 30 points smaller than its cell and not marked to leave
        // with the train: it fades out once its number is placed. The middle number has to travel,
        // so it gets the attribute.
        if (missing) {
            hole->fitSize = waggonCellSize_ - Size(30, 30);
            hole->opacity = 100;
            hole->selector = "questionMark";
        } else {
            hole->attributes[LeavesWithTrain] = "true";
            hole->color = Utilities::parseHexColor("DA1F32");
            hole->selector = "middleNumber";
        }
        out.push_back(hole);
    }
    return out;
}

// The waggons are found by querying the layer, so the animals can be seated only after the view
// has been placed.
void BeforeAfterNumberQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    addAnimalsToWaggons();
}

void BeforeAfterNumberQuiz::addAnimalsToWaggons() {
    Schema::RealWorldTypeSchema* animals = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(AnimalSet);
    if (!animals || animals->objects.empty()) return;
    for (cocos2d::Node* waggon : DomUtils::queryAttributeAll(this, "hasAnimalInside", "true")) {
        // The upper bound of the draw is excluded, so the index stays inside the list. Each waggon
        // draws for itself, and the same animal may ride in several.
        Schema::RealWorldObjectSchema* animal = animals->objects[static_cast<size_t>(
            Utilities::getRandomNumberWithinRange(0, static_cast<int>(animals->objects.size())))];
        cocos2d::Sprite* rider = animal ? cocos2d::Sprite::create(animal->imagePath) : nullptr;
        if (!rider) continue;
        // The animal sits in the waggon and looks over its side: the lower fifth of its head stays
        // behind the side wall.
        const Size s = waggon->getContentSize();
        const Size a = rider->getContentSize();
        // Shrinks the animal to at most 60 percent of the waggon's height and never enlarges it.
        // For a waggon 100 high and an animal 200 high the scale is 0.3, so it shows 60 high. Its
        // centre lies at 100 + 18 = 118 and its lower edge at 88, which puts 12 of the 60 points
        // behind the wall.
        if (a.height > 0) rider->setScale(std::min(1.0f, 0.6f * s.height / a.height));
        rider->setPosition(s.width / 2, s.height + 0.3f * a.height * rider->getScale());
        rider->setName("waggonRider");
        // A negative order draws the child behind its parent, which is what hides the lower part.
        // As a child of the waggon, the animal also moves with it.
        waggon->addChild(rider, -1);
    }
}

// The question mark under the placed number fades out, so it does not show through or stay behind
// when the train leaves.
void BeforeAfterNumberQuiz::onSolutionSpriteClicked(cocos2d::Node* tile) {
    onSolutionSpriteClickedWithSparkle(this, tile);
    if (auto* piece = dynamic_cast<AttributeQuizBaseSprite*>(tile))
        if (piece->boundHole) piece->boundHole->runAction(cocos2d::FadeOut::create(0.5f));
}

// Compares world boxes, since waggon and question mark may have different parents. Only waggons
// marked as holding an animal are searched; on null the caller falls back to the question mark's
// own box.
cocos2d::Node* BeforeAfterNumberQuiz::waggonUnder(cocos2d::Node* questionMark) {
    const Rect mark = DomUtils::getWorldBoundingBox(questionMark);
    const Vec2 centre(mark.getMidX(), mark.getMidY());
    for (cocos2d::Node* waggon : DomUtils::queryAttributeAll(this, "hasAnimalInside", "true"))
        if (DomUtils::getWorldBoundingBox(waggon).containsPoint(centre)) return waggon;
    return nullptr;
}

// Moves each tile just let go over a waggon that still lacks its number exactly onto that waggon's
// question mark. It does not check whether the number is right.
void BeforeAfterNumberQuiz::settleTilesDroppedOnWaggons(const Vec2& finger) {
    for (cocos2d::Node* node : DomUtils::querySelectorAll(this, "numberTile")) {
        auto* tile = dynamic_cast<AttributeQuizBaseSprite*>(node);
        // Only a tile that was touched, can still be dragged and is not yet placed may be moved;
        // the idle tiles in their frames must stay where they are.
        if (!tile || !tile->touched || !tile->draggable || tile->done || !tile->getParent()) continue;
        const Rect box = DomUtils::getWorldBoundingBox(tile);
        const Vec2 tileCentre(box.getMidX(), box.getMidY());
        for (cocos2d::Node* markNode : DomUtils::querySelectorAll(this, "questionMark")) {
            auto* mark = dynamic_cast<AttributeQuizBaseSprite*>(markNode);
            if (!mark || mark->done) continue;
            // The waggon is what the child aims at: the finger or the number over it, or over the
            // question mark drawn on it.
            const Rect markBox = DomUtils::getWorldBoundingBox(mark);
            cocos2d::Node* waggon = waggonUnder(mark);
            const Rect target = waggon ? DomUtils::getWorldBoundingBox(waggon) : markBox;
            const bool over = target.containsPoint(finger) || target.containsPoint(tileCentre) ||
                              markBox.containsPoint(finger) || markBox.containsPoint(tileCentre);
            if (!over) continue;
            // Laid on the question mark, the number is then judged as the drop on it always is:
            // the right one goes in, any other is a wrong drop and goes home.
            cocos2d::Node* parent = tile->getParent();
            // The shift is the difference of two points converted into the parent's space, so it
            // holds for any anchor point and a scaled parent. With an unscaled parent, a tile
            // centred at (410, 300) and a mark at (380, 260), it is (-30, -40).
            const Vec2 shift = parent->convertToNodeSpace(Vec2(markBox.getMidX(), markBox.getMidY())) -
                               parent->convertToNodeSpace(tileCentre);
            tile->setPosition(tile->getPosition() + shift);
            // The first question mark that fits wins. tileCentre was measured before the move, so
            // testing further marks would use an outdated place.
            break;
        }
    }
}

// The tile must be moved before the base class handles the end of the touch, or the drop would be
// handled at the place where the finger let go.
void BeforeAfterNumberQuiz::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    if (!touches.empty()) settleTilesDroppedOnWaggons(DomUtils::getLocationFromTouches(touches));
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

// The flag lets the departure start only once: a second call would add more smoke, repeat the
// sound and schedule a second completion. The framework's completion is not called here but by the
// timer in startTrainDeparture.
void BeforeAfterNumberQuiz::onQuizProcessingComplete() {
    if (departing_) return;
    departing_ = true;
    addEngineSmoke();
    Services::AudioManager::getInstance()->playEffect(Common::ResourceLoader::getInstance()->getAudio(TrainEffect), false);
    startTrainDeparture();
}

// The qualified name is needed to reach the free function, because inside the class the plain name
// finds this method.
void BeforeAfterNumberQuiz::callBaseQuizProcessingComplete() { QvApp::Quiz::callBaseQuizProcessingComplete(this); }

// If the engine or the first smoke picture is absent, the smoke is skipped and the departure goes
// on. The sprite is a child of the engine, so it moves with it; its three frames of half a second
// loop without end.
void BeforeAfterNumberQuiz::addEngineSmoke() {
    cocos2d::Node* engine = DomUtils::querySelector(this, EngineSelector);
    cocos2d::Sprite* smoke = engine ? cocos2d::Sprite::create(Utilities::format(SmokeTemplate, 1)) : nullptr;
    if (!smoke) return;
    const Size s = engine->getContentSize();
    smoke->setPosition(0.38f * s.width, 0.9f * s.height);
    smoke->setName("engineSmoke");
    engine->addChild(smoke);
    auto* animation = cocos2d::Animation::create();
    for (int frame = 1; frame <= 3; ++frame) animation->addSpriteFrameWithFile(Utilities::format(SmokeTemplate, frame));
    animation->setDelayPerUnit(0.5f);
    smoke->runAction(cocos2d::RepeatForever::create(cocos2d::Animate::create(animation)));
}

// Blocks touches and sets two independent timers on the layer. With 2 seconds of smoke and 3 of
// driving, the train starts at 2 and the quiz completes at 5, just as the movement ends.
void BeforeAfterNumberQuiz::startTrainDeparture() {
    disableTouches();
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(SmokeSeconds),
                                        cocos2d::CallFunc::create([this] { departTrain(); }), nullptr));
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(SmokeSeconds + trainMoveDuration_),
                                        cocos2d::CallFunc::create([this] { callBaseQuizProcessingComplete(); }), nullptr));
}

void BeforeAfterNumberQuiz::departTrain() {
    // The sparkles of the placed numbers end as the train moves off; they would hang in the air
    // where the numbers were.
    std::vector<cocos2d::Node*> sparkles;
    // The sparkles are collected first and removed afterwards, because removing a child changes
    // the very list this loop walks through.
    for (cocos2d::Node* child : getChildren())
        if (dynamic_cast<cocos2d::ParticleSystem*>(child)) sparkles.push_back(child);
    for (cocos2d::Node* sparkle : sparkles) sparkle->removeFromParent();
    spinWheels();
    driveTrainAway();
}

// Thirty turns of 0.1 seconds last 3 seconds, the same as trainMoveDuration_; whoever changes that
// duration must change the count too. Each turn is 30 degrees anticlockwise, as fits a drive to
// the left, which makes 900 degrees or two and a half rotations.
void BeforeAfterNumberQuiz::spinWheels() {
    for (cocos2d::Node* wheel : DomUtils::queryAttributeAll(this, "type", "train_wheel"))
        wheel->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(0.1f, -30.0f), 30));
}

void BeforeAfterNumberQuiz::driveTrainAway() {
    // Every part of the train and the numbers on it leave together, each moved within its own parent
    // by the same distance on the screen.
    const float dx = getQuizAreaSize().width + 200;
    std::vector<cocos2d::Node*> parts = DomUtils::queryAttributeAll(this, MovableTrainPart, "true");
    for (cocos2d::Node* n : DomUtils::queryAttributeAll(this, LeavesWithTrain, "true")) parts.push_back(n);
    for (cocos2d::Node* part : parts) {
        driveLeft(part, dx, trainMoveDuration_);
    }
}

}  // namespace Quiz
}  // namespace QvApp
