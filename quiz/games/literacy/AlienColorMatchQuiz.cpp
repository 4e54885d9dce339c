/*
 * Draws two colour objects, spreads copies of them over a row of four aliens and asks for the
 * colour of one of them. getData turns that choice into sprite records, loadView places the
 * records and starts the looping frame animations, and each correct tap sends an alien to the ship
 * before the base class handles it. Nodes are found again by selector, so the selectors written
 * into the records must match the names the animations look for. The count of aliens aboard picks
 * the side for the next flight, and completion waits until the ship has left.
 */
#include "games/literacy/AlienColorMatchQuiz.h"

#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using namespace cocos2d;

namespace {
const char* const kLightFrame = "common/scenes/scene172/spaceship_light_frame_{0}.png";
const char* const kAlienFrame = "common/scenes/scene172/{0}_{1}.png";
const char* const kSpaceship = "spaceship";
constexpr float kHopSeconds = 0.7f;   // from the bubble up to the saucer
constexpr float kHopHeight = 30.0f;   // over the straight way: the hop stays below the saucer's top
constexpr float kBoardSeconds = 0.4f; // shrinking away inside the saucer
}  // namespace

const char* const AlienColorMatchQuiz::AlienNames[5] = {"alien_blue", "alien_green", "alien_pink", "alien_red",
                                                        "alien_yellow"};

AlienColorMatchQuiz* AlienColorMatchQuiz::create() { return createQuizLayer<AlienColorMatchQuiz>(); }

Schema::AttributeQuizSchema* AlienColorMatchQuiz::getData() {
    // The count picks the side of the next flight, so a newly built quiz starts from the left
    // again.
    _aboard = 0;
    // Two, three or four copies of each colour (the half-open draw never gives four copies' upper bound).
    const int copies = Utilities::getRandomNumberWithinRange(AlienCount / 2, AlienCount);
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();
    _origin = getQuizAreaOrigin();

    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Schema::RealWorldTypeSchema* pool = store->getSetWithoutObjectIds(_set->objectSrc, _set->excludeObjectIds);
    std::vector<Schema::RealWorldObjectSchema*> colours;
    if (pool)
        for (auto* o : pool->objects)
            if (o) colours.push_back(o);
    // One colour is asked and the other supplies the wrong aliens, so a single object makes no
    // quiz.
    if (colours.size() < 2) {
        logCannotBuild(_quizName, _set, "fewer than two colour objects in \"" + _set->objectSrc + "\"");
        return nullptr;
    }
    shuffleList(colours);
    if (colours.size() > 4) colours.resize(4);
    shuffleList(colours);
    // At least two objects are certain after the check above, so this only shortens the list;
    // growing it would add null pointers that are dereferenced later.
    colours.resize(2);

    std::vector<Schema::RealWorldObjectSchema*> aliens = repeatObjects(colours, copies);
    shuffleList(aliens);
    // The index stays below AlienCount, so the asked alien is one of the four that get placed and
    // the row holds at least one solution. Two copies of each colour give two solutions; three
    // copies make a list of six, of which the first four hold one to three.
    Schema::RealWorldObjectSchema* asked = aliens[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, AlienCount))];
    const std::string askedValue = store->getObjectProperty(asked, _set->customKey1);

    // This comes first because the ship and the aliens are appended to the quiz it creates; the
    // grid in turn must exist before the aliens take their positions from it.
    createQuizSchema(askedValue);
    createAlienGrid(AlienCount);
    createSpaceshipSchema(asked->colorCode);
    createAlienSchemas(askedValue, aliens, AlienCount);
    return _quiz;
}

// Without a set it makes an empty question, so it can be called before getData has found one.
void AlienColorMatchQuiz::createQuizSchema(const std::string& askedValue) {
    _askedValue = askedValue;
    _quiz = _set ? createSetQuestionSchema(*_set, Common::ResourceLoader::getInstance()->getLocString(askedValue)) : new Schema::AttributeQuizSchema();
}

void AlienColorMatchQuiz::createAlienGrid(int count) {
    const Size area = getQuizAreaSize();
    // The row spans 15% to 85% of the width and 10% to 30% of the height: in an area of 1000 by
    // 600 at origin 0 that is x 150 to 850 and y 60 to 180.
    const Rect row(_origin.x + 0.15f * area.width, _origin.y + 0.1f * area.height, 0.7f * area.width,
                   0.2f * area.height);
    _grid = Controls::LayoutHelper::getLocationsInGrid(row, Controls::LayoutGrid::Kind7, 1, count);
}

void AlienColorMatchQuiz::createSpaceshipSchema(const std::string& colour) {
    const Size area = getQuizAreaSize();
    auto* record = new Schema::AttributeSpriteSchema();
    record->imageUri = Common::PotpourriSprite::getAlienSpaceshipUri(colour);
    record->zOrder = 4000;
    record->position = Vec2(_origin.x + area.width / 2, _origin.y + area.height / 2);
    record->isSilent = true;
    record->isClickable = false;
    record->selector = kSpaceship;
    _quiz->spriteSchemas.push_back(record);
}

void AlienColorMatchQuiz::createAlienSchemas(const std::string& askedValue,
                                             const std::vector<Schema::RealWorldObjectSchema*>& list, int count) {
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        Schema::RealWorldObjectSchema* o = list[static_cast<size_t>(i)];
        auto* record = new Schema::AttributeSpriteSchema();
        record->imageUri = o->imagePath;
        record->position = _grid->locations[static_cast<size_t>(i)];
        record->zOrder = 5000;
        record->isClickable = true;
        // The name does double duty: animateAliens searches for it among AlienNames, and a tap
        // builds the path of the happy picture from it. An object named otherwise stays still.
        record->selector = o->name;
        record->object = o;
        // The asked text comes from the property that customKey1 names, so that property has to
        // agree with the object's value for an alien to count as a solution.
        record->isSolution = o->value == askedValue;
        _quiz->spriteSchemas.push_back(record);
    }
}

void AlienColorMatchQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // The nodes must be on the layer first, since both animations look them up by selector.
    absolutePositionView(quiz);
    animateSpaceshipLight();
    animateAliens();
}

Node* AlienColorMatchQuiz::findSpaceship() {
    // The layer's own child, not the ship picture of the same selector inside it.
    for (Node* child : getChildren())
        if (DomUtils::getSelector(child) == kSpaceship) return child;
    return nullptr;
}

void AlienColorMatchQuiz::animateSpaceshipLight() {
    Node* ship = findSpaceship();
    Node* light = ship ? DomUtils::querySelector(ship, "spaceshiplight") : nullptr;
    if (!light) return;
    std::vector<std::string> frames;
    for (int i = 1; i <= 3; ++i) frames.push_back(Utilities::format(kLightFrame, i));
    if (Animate* animate = Utilities::createAnimateFromFrameList(frames, 0.25f, 1, false))
        light->runAction(RepeatForever::create(animate));
}

void AlienColorMatchQuiz::animateAliens() {
    for (const char* name : AlienNames) {
        for (Node* alien : DomUtils::querySelectorAll(this, name)) {
            // A random first frame keeps the aliens from bobbing in step; a start of 4 gives the
            // frames 2, 3, 1.
            const int start = Utilities::getRandomNumberWithinRange(0, 5);
            std::vector<std::string> frames;
            for (int j = 0; j < 3; ++j) frames.push_back(Utilities::format(kAlienFrame, name, ((j + start) % 3) + 1));
            if (Animate* animate = Utilities::createAnimateFromFrameList(frames, 0.75f, 1, false))
                alien->runAction(RepeatForever::create(animate));
        }
    }
}

void AlienColorMatchQuiz::onSolutionSpriteClicked(Node* node) {
    if (!node) return;
    // The endless frame loop would soon replace the happy picture set below. It also has to stop
    // before the flight starts, as stopping later would cancel the flight too.
    node->stopAllActions();
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        sprite->setTexture(Utilities::format(kAlienFrame, DomUtils::getSelector(node), 4));
    flyAlienToSpaceship(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

Node* AlienColorMatchQuiz::createBubble(const Vec2& position) {
    Schema::RealWorldObjectSchema* o = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(
        "quizchrome_set1_bubble_2");
    Sprite* bubble = o ? Sprite::create(o->imagePath) : nullptr;
    // An empty sprite stands in for a missing picture, so the caller can use the position and run
    // actions without a null check.
    if (!bubble) bubble = Sprite::create();
    bubble->setPosition(position);
    addChild(bubble, 20);
    return bubble;
}

void AlienColorMatchQuiz::flyAlienToSpaceship(Node* alien) {
    Node* ship = findSpaceship();
    if (!ship) return;
    const Size area = getQuizAreaSize();
    const Size shipSize = ship->getContentSize();
    const Vec2 shipAt = ship->getPosition();
    // The first alien jumps off at the left and lands to the right of the ship's position; the
    // next does the reverse. With origin 0 and a width of 1000 the jump-off points are x 150 and
    // 850.
    Vec2 jumpOff(_origin.x + 0.15f * area.width, _origin.y + 0.45f * area.height);
    Vec2 landing(shipAt.x + 0.23f * shipSize.width, shipAt.y + 0.2f * shipSize.height);
    if (_aboard % 2 == 1) {  // every second alien uses the right side
        jumpOff.x = area.width - (_origin.x + 0.15f * area.width);
        landing.x = shipAt.x - 0.23f * shipSize.width;
    }
    Node* bubble = createBubble(jumpOff);
    // The alien rides its bubble to the jump-off, hops up to the saucer behind it and only there
    // shrinks away inside it: it never leaves the saucer's outline while it is still plain to see.
    alien->runAction(Sequence::create(
        CallFunc::create([] { playAudioById("positive_ding_2"); }), MoveTo::create(1.0f, bubble->getPosition()),
        DelayTime::create(0.2f), CallFuncN::create([](Node* n) { n->setLocalZOrder(50); }),
        JumpTo::create(kHopSeconds, landing, kHopHeight, 1), ScaleTo::create(kBoardSeconds, 0.0f), nullptr));
    // The 1.2 s wait equals the alien's 1.0 s move plus its 0.2 s pause, so both hop along the
    // same arc and shrink together. Change these times as a pair.
    bubble->runAction(Sequence::create(
        DelayTime::create(1.2f), JumpTo::create(kHopSeconds, landing, kHopHeight, 1),
        ScaleTo::create(kBoardSeconds, 0.0f), nullptr));
    ++_aboard;
}

// An alien's flight takes 2.3 s (1.0 + 0.2 + 0.7 + 0.4), so the 2.5 s wait lets one that has just
// started get aboard before the ship moves.
void AlienColorMatchQuiz::onQuizProcessingComplete() {
    disableTouches();
    const Size area = getQuizAreaSize();
    if (Node* ship = findSpaceship())
        ship->runAction(Sequence::create(
            DelayTime::create(2.5f),
            Spawn::create(CallFunc::create([] { playAudioById("effect_object_moving"); }), ScaleTo::create(1.0f, 0.0f),
                          JumpTo::create(1.0f, Vec2(area.width, area.height), 15.0f, 1), nullptr),
            nullptr));
    // The 3.5 s are the ship's 2.5 s wait plus its 1.0 s jump. The delay runs on the layer, so the
    // quiz also ends when there is no ship.
    runAction(Sequence::create(DelayTime::create(3.5f),
                               CallFunc::create([this] { callBaseQuizProcessingComplete(this); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
