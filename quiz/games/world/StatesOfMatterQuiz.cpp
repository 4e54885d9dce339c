/*
 * Plays a quiz in which three pulley stations each hold one object in a box, and the object in the
 * wanted state is loaded into a truck. getData picks and checks the objects, then draws the
 * stations straight into the layer, because the clickable answers take their place and size from
 * the finished boxes. loadView adds the truck afterwards, using the picture paths and station
 * positions getData stored. A right tap starts timed actions on the stations, whose callbacks
 * lower the box and send the truck away; their durations depend on one another.
 */
#include "games/world/StatesOfMatterQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
// For base, pulley, box and board the placeholder takes the station number, 1 to 3. The gears come
// only as 1 and 2 and are shared by the stations, and the truck takes the wanted state.
const char* const BaseId = "common/scenes/scene151/rws151_pulley_base_{0}";
const char* const Gear1Id = "common/scenes/scene151/rws151_gear_1_{0}";
const char* const Gear2Id = "common/scenes/scene151/rws151_gear_2_{0}";
const char* const PulleyId = "common/scenes/scene151/rws151_pulley_{0}";
const char* const BoxId = "common/scenes/scene151/rws151_pulley_box_{0}";
const char* const BoardId = "common/scenes/scene151/rws151_rectangle_{0}";
const char* const TruckImage = "common/scenes/scene151/rws151_truck_{0}.png";
const char* const AnswerSelector = "solutionObject";
// The truck picture's tank, the space a box is loaded into: left, bottom, width and height as shares
// of the picture (the cab takes its left end, the tyres stand under it).
const float TankBox[4] = {0.24f, 0.15f, 0.76f, 0.8f};
const int BaseTag = 2000;
// Answers get the tags 1000 to 1002, clear of the bases' 2000, 2002 and 2004. The click handler
// subtracts this value to find the station.
const int AnswerTag = 1000;

// Creates a sprite and hands it to the parent, with the position in the parent's own coordinates.
// When the picture gives no sprite it returns null and adds nothing, so callers must check before
// using the result.
cocos2d::Sprite* spriteAt(const std::string& image, cocos2d::Node* parent, int z, const cocos2d::Vec2& anchor,
                          const cocos2d::Vec2& position, int tag = -1) {
    auto* sprite = cocos2d::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    if (tag >= 0) sprite->setTag(tag);
    parent->addChild(sprite, z);
    return sprite;
}
}  // namespace

using cocos2d::Vec2;
using Common::Utilities;

StatesOfMatterQuiz* StatesOfMatterQuiz::create() { return createQuizLayer<StatesOfMatterQuiz>(); }

// Counts how many sets have the wanted state: the types a, b, a with a wanted give 2, which
// getData refuses because the question must have one right answer.
int StatesOfMatterQuiz::statesMatching(const std::vector<std::string>& setTypes, const std::string& wanted) {
    return static_cast<int>(std::count(setTypes.begin(), setTypes.end(), wanted));
}

Schema::AttributeQuizSchema* StatesOfMatterQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    // Kept in a field because buildStation and addTruck both allow for the top strip later.
    fullBleed = set->isFullBleed;
    if (fullBleed) applyFullBleed();
    wantedState = set->type;

    World::DataCheck check(ClassName, set);
    std::vector<std::string> types;
    for (const std::string& name : {set->objectSrc, set->customKey1, set->customKey2}) {
        std::vector<Schema::RealWorldObjectSchema*> objects = check.shuffledSet(name, 1);
        types.push_back(check.setType(name));
        // Leaving at the first bad set matters here, since the next line takes the front of the
        // list and an empty one has none.
        if (!check.ok()) return nullptr;
        candidates[types.size() - 1] = Candidate{objects.front(), types.back()};
    }
    if (statesMatching(types, wantedState) != 1)
        return check.fail("needs exactly one of its three sets in the state \"" + wantedState + "\""), nullptr;
    // Each id is paired with the field that receives its picture path. The loop runs to its end
    // even after a failed lookup, and the check below then stops the quiz.
    for (auto [id, image] : {std::pair<const char*, std::string*>{"rws151_truck_tire", &tireImage},
                             {"rws151_horn_1", &horn1Image}, {"rws151_horn_2", &horn2Image}, {"rws151_smoke", &smokeImage}})
        if (Schema::RealWorldObjectSchema* object = check.object(id)) *image = object->imagePath;
    if (!check.ok()) return nullptr;
    // The truck is drawn only in loadView, so a missing picture is caught here, while the quiz can
    // still be refused. A width of zero counts as missing.
    if (Utilities::getSpriteDimensions(Utilities::format(TruckImage, wantedState)).width <= 0)
        return check.fail("has no truck picture for \"" + wantedState + "\""), nullptr;
    // Object and state move together as one candidate, so the shuffle changes only which station
    // holds the right answer.
    std::shuffle(std::begin(candidates), std::end(candidates), Utilities::getRandomGenerator());

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    // Stations come before the answers, because buildStation works out the dropPoint and dropCell
    // that the next loop reads.
    for (int k = 0; k < StationCount; ++k)
        if (!buildStation(k, check)) return nullptr;
    for (int k = 0; k < StationCount; ++k) {
        auto* answer = createClickableSpriteSchema(candidates[k].object->imagePath, stations[k].dropPoint,
                                                   stations[k].dropCell * 0.9f);
        answer->zOrder = 20000;
        answer->tag = AnswerTag + k;
        answer->selector = AnswerSelector;
        answer->object = candidates[k].object;
        answer->isSolution = candidates[k].state == wantedState;
        quizSchema->spriteSchemas.push_back(answer);
    }
    return quizSchema;
}

// Draws station k as a chain of parents: the base carries gears and pulley, the pulley carries the
// box, and the box carries the name board. Moving the base therefore moves the whole station. All
// records are looked up before anything is drawn, and false means the quiz cannot be built.
bool StatesOfMatterQuiz::buildStation(int k, World::DataCheck& check) {
    const std::string n = Utilities::itos(k + 1);
    Schema::RealWorldSceneObjectSchema* baseRecord = check.sceneObject(SceneId, Utilities::format(BaseId, n));
    Schema::RealWorldSceneObjectSchema* pulleyRecord = check.sceneObject(SceneId, Utilities::format(PulleyId, n));
    Schema::RealWorldSceneObjectSchema* boxRecord = check.sceneObject(SceneId, Utilities::format(BoxId, n));
    Schema::RealWorldSceneObjectSchema* boardRecord = check.sceneObject(SceneId, Utilities::format(BoardId, n));
    Schema::RealWorldSceneObjectSchema* gearRecords[4] = {
        check.sceneObject(SceneId, Utilities::format(Gear1Id, "1")), check.sceneObject(SceneId, Utilities::format(Gear2Id, "1")),
        check.sceneObject(SceneId, Utilities::format(Gear1Id, "2")), check.sceneObject(SceneId, Utilities::format(Gear2Id, "2"))};
    if (!check.ok()) return false;

    Station& station = stations[k];
    station.basePosition = baseRecord->position + Vec2(0, fullBleed ? TopStripHeight : 0.0f);
    station.base = spriteAt(baseRecord->imagePath, this, 20000, Vec2(0.5f, 0.5f), station.basePosition, BaseTag + 2 * k);
    if (!station.base) return check.fail("cannot draw \"" + baseRecord->imagePath + "\""), false;
    const cocos2d::Size b = station.base->getContentSize();
    // Two pairs of gears hang at the base's lower edge, the second of each pair half a base height
    // lower. With a base 100 wide the upper ones stand at x 15 and 75, the lower ones at 18 and
    // 68.
    for (int j = 1; j <= 2; ++j) {
        gears.push_back(spriteAt(gearRecords[2 * (j - 1)]->imagePath, station.base, 500, Vec2(0.5f, 0.5f),
                                 Vec2(15 + (j - 1) * 0.6f * b.width, 0), 2 * (j - 1)));
        gears.push_back(spriteAt(gearRecords[2 * (j - 1) + 1]->imagePath, station.base, 500, Vec2(0.5f, 0.5f),
                                 Vec2(18 + (j - 1) * 0.5f * b.width, -0.5f * b.height), 2 * (j - 1) + 1));
    }
    // Gears are decoration, so one that could not be drawn is dropped instead of failing the
    // station. spinGears and stopGears rely on the list holding no null.
    gears.erase(std::remove(gears.begin(), gears.end(), nullptr), gears.end());
    const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
    // The pulley hangs by its top centre. With a base 100 high and a scale factor of 2 that point
    // is at 100, the base's upper edge; a factor that is not positive is replaced by 1 to keep the
    // division valid.
    cocos2d::Sprite* pulley = spriteAt(pulleyRecord->imagePath, station.base, 500, Vec2(0.5f, 1.0f),
                                       Vec2(b.width / 2, 2 * b.height / (scale > 0 ? scale : 1.0f)), 0);
    if (!pulley) return check.fail("cannot draw \"" + pulleyRecord->imagePath + "\""), false;
    station.box = spriteAt(boxRecord->imagePath, pulley, 501, Vec2(0.1f, 0.9f),
                           Vec2(pulleyRecord->width / 2, pulleyRecord->height), 1);
    if (!station.box) return check.fail("cannot draw \"" + boxRecord->imagePath + "\""), false;
    station.board = spriteAt(boardRecord->imagePath, station.box, 0, Vec2(0.5f, 1.0f), Vec2(0, 0));
    if (station.board) {
        const cocos2d::Size s = station.board->getContentSize();
        // The board is anchored at its top centre, so half its width lines its left edge up with
        // the box's, just under the box. The size is known only once the sprite exists, hence the
        // second positioning.
        station.board->setPosition(Vec2(s.width / 2, 0));
        if (auto* label = Controls::QvLabel::createTitleLabel(candidates[k].object->label, 8)) {
            label->setPosition(Vec2(s.width / 2, s.height / 2 - 4));
            label->setTextColor(cocos2d::Color4B(255, 255, 255, 255));
            station.board->addChild(label);
        }
    }
    // The object stands in its box: the box's rectangle on the screen, a little in from top and bottom.
    const cocos2d::Size box = station.box->getContentSize();
    // The corner goes through world space because the box is nested three levels deep while the
    // answer is placed in the layer. For a box of 120 by 90 the cell is 120 by 80, and its centre
    // lies 60 right of and 45 above the corner.
    const Vec2 corner = station.box->convertToWorldSpace(Vec2::ZERO);
    station.dropCell = cocos2d::Size(box.width, box.height - 10);
    station.dropPoint = convertToNodeSpace(corner) + Vec2(box.width / 2, 5 + (box.height - 10) / 2);
    return true;
}

void StatesOfMatterQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    addTruck();
    if (cocos2d::Node* bar = Utilities::getTopBarForAdsSafety("ffca00")) addChild(bar, 20000);
}

// Builds the truck with its centre beyond the right edge and drives it in to wait beside the third
// station. If the truck picture fails, truck stays null, and lowerBox and truckLeaves then do
// nothing.
void StatesOfMatterQuiz::addTruck() {
    const cocos2d::Size area = getQuizAreaSize();
    const float height = area.height - (fullBleed ? TopStripHeight : 0.0f);
    const float bottom = getQuizAreaOrigin().y + height / 5;
    truck = spriteAt(Utilities::format(TruckImage, wantedState), this, 20000, Vec2(0.5f, 0.5f), Vec2(1.1f * area.width, bottom), 1);
    if (!truck) return;
    const cocos2d::Size t = truck->getContentSize();
    spriteAt(tireImage, truck, 20000, Vec2(0.5f, 0.5f), Vec2(t.width / 4, 0), 0);
    spriteAt(tireImage, truck, 20000, Vec2(0.5f, 0.5f), Vec2(3 * t.width / 4, 0), 1);
    if (auto* horn = spriteAt(horn1Image, truck, 20000, Vec2(0.0f, 1.0f), Vec2(t.width / 4, t.height)))
        Common::DomUtils::setSelector(horn, "rws151_horn_1");
    const float sides[5] = {-1, 1, -1, 1, -1};
    for (float side : sides) {
        // One random number sets both distance and size: 2 puts the puff 10 past the truck's right
        // edge, 6 above or below its lower edge, at double scale.
        const int v = Utilities::getRandomNumberWithinRange(0, 3);
        auto* puff = spriteAt(smokeImage, truck, 20000, Vec2(0.5f, 0.5f), Vec2(t.width + 5.0f * v, 3.0f * v * side));
        if (!puff) continue;
        puff->setFlippedY(true);
        puff->setScale(static_cast<float>(v));
        const float u = static_cast<float>(Utilities::getRandomNumberWithinRange(1, 10)) / 10;
        puff->runAction(cocos2d::Repeat::create(
            cocos2d::Sequence::create(cocos2d::FadeIn::create(u), cocos2d::FadeOut::create(u), nullptr), 50));
    }
    const Vec2 stop(stations[2].basePosition.x - 5, bottom);
    // The drive runs as a separate action, so this sequence does not wait for it. The second delay
    // has to equal the 0.8 seconds of the drive for touches to return just as the truck stops.
    truck->runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(0.6f), cocos2d::CallFunc::create([this, stop] {
            disableTouches();
            truck->runAction(cocos2d::MoveTo::create(0.8f, stop));
        }),
        cocos2d::DelayTime::create(0.8f), cocos2d::CallFunc::create([this] { enableTouches(); }), nullptr));
}

void StatesOfMatterQuiz::spinGears() {
    // A hundred turns of 0.1 seconds make 10 seconds, longer than any delivery needs; stopGears
    // ends the spin earlier.
    for (cocos2d::Node* gear : gears) gear->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(0.1f, 30.0f), 100));
}

void StatesOfMatterQuiz::stopGears() {
    for (cocos2d::Node* gear : gears) gear->stopAllActions();
}

// Sends the box of station k into the truck. The target is worked out once, at the call, so both
// station and truck must be standing still by then and until the box is stowed.
void StatesOfMatterQuiz::lowerBox(int k) {
    Station& station = stations[k];
    cocos2d::Sprite* box = station.box;
    if (!truck || !box || !box->getParent()) return;
    // The box goes down into the truck's tank: it ends with its bottom on the tank's floor (or, when
    // it is smaller, as deep as keeps it wholly under the tank's top), over the tank's middle. The
    // truck is drawn over the stations, so the tank hides what has gone in.
    const cocos2d::Size t = truck->getContentSize();
    const cocos2d::Rect tank(TankBox[0] * t.width, TankBox[1] * t.height, TankBox[2] * t.width, TankBox[3] * t.height);
    const cocos2d::Size size = box->getContentSize();
    // For a truck of 300 by 200 the tank starts at 72, 30 and measures 228 by 160. A box 100 by 80
    // gets a sink of 40 and its corner at 136, 70; one taller than 160 gets 0 and stands on the
    // floor.
    const float sink = std::max(0.0f, (tank.size.height - size.height) / 2);
    const Vec2 corner(tank.getMidX() - size.width / 2, tank.getMinY() + sink);  // the box's lower left, in the truck
    // A position places the anchor, not the corner, so the anchor's share of the size is added: 10
    // and 72 for a box of 100 by 80 anchored at 0.1, 0.9.
    const Vec2 anchorAt = corner + Vec2(box->getAnchorPoint().x * size.width, box->getAnchorPoint().y * size.height);
    const Vec2 target = box->getParent()->convertToNodeSpace(truck->convertToWorldSpace(anchorAt));
    cocos2d::Sprite* loaded = truck;
    // Loaded, it rides in the truck behind the tank's side and goes where the truck goes.
    auto* stowed = cocos2d::CallFunc::create([box, loaded] {
        const Vec2 at = loaded->convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition()));
        // The retain keeps the box alive while it has no parent. Removing it without cleanup keeps
        // its actions, and this callback is part of one: with cleanup the fade after it would be
        // lost.
        box->retain();
        box->removeFromParentAndCleanup(false);
        box->setPosition(at);
        loaded->addChild(box, -1);
        box->release();
    });
    box->setCascadeOpacityEnabled(true);
    // The box already has scale 1, so the first step only holds it still for 0.8 seconds. It is
    // stowed after 1.8 seconds and faded after 2, which is when deliver lets the truck go.
    box->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.8f, 1.0f), cocos2d::MoveTo::create(1.0f, target), stowed,
                                             cocos2d::FadeOut::create(0.2f), nullptr));
    if (station.board) {
        station.board->setCascadeOpacityEnabled(true);
        station.board->runAction(cocos2d::FadeOut::create(0.2f));
    }
}

void StatesOfMatterQuiz::truckLeaves() {
    if (!truck) return;
    truck->runAction(cocos2d::MoveTo::create(3.5f, Vec2(truck->getPositionX() - getQuizAreaSize().width, truck->getPositionY())));
    for (int tag : {0, 1})
        if (cocos2d::Node* tire = truck->getChildByTag(tag))
            tire->runAction(cocos2d::Repeat::create(cocos2d::RotateBy::create(0.1f, -30.0f), 100));
    if (cocos2d::Node* horn = Common::DomUtils::querySelector(truck, "rws151_horn_1")) horn->removeFromParent();
    spriteAt(horn2Image, truck, 20000, Vec2(0.5f, 0.5f), Vec2(truck->getContentSize().width / 4, truck->getContentSize().height));
}

// Builds the sequence that the caller runs on the base of station k. With moveFirst the station
// first travels to the third station's place, where the truck waits, and the gears stop on
// arrival. Both forms leave 2 seconds between lowering and departure, so a shorter wait would move
// the truck while the box is still on its way.
cocos2d::FiniteTimeAction* StatesOfMatterQuiz::deliver(int k, bool moveFirst) {
    auto* lower = cocos2d::CallFunc::create([this, k] { lowerBox(k); });
    auto* stop = cocos2d::CallFunc::create([this] { stopGears(); });
    auto* sound = cocos2d::CallFunc::create([] { Services::AudioManager::getInstance()->playEffect("effect_carStart", false); });
    auto* leave = cocos2d::CallFunc::create([this] { truckLeaves(); });
    if (moveFirst)
        return cocos2d::Sequence::create(cocos2d::MoveTo::create(2.0f, stations[2].basePosition), lower, stop, sound,
                                         cocos2d::DelayTime::create(2.0f), leave, nullptr);
    return cocos2d::Sequence::create(lower, sound, cocos2d::DelayTime::create(1.0f), stop, cocos2d::DelayTime::create(1.0f), leave,
                                     nullptr);
}

// Clears the stations standing in the way, brings the chosen one to the truck and starts its
// delivery. Nodes whose tag is not an answer's are ignored.
void StatesOfMatterQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    const int k = node->getTag() - AnswerTag;
    if (k < 0 || k >= StationCount) return;
    // The right answer counts and is marked done like any other.
    callBaseOnSolutionSpriteClicked(this, node);
    // For an area of 1000 by 600 this is 2000, 600, so stations sent there leave past the right
    // edge.
    const cocos2d::Vec2 away(2 * getQuizAreaSize().width, getQuizAreaSize().height);
    if (k == 0) {
        completionDelay = 6.0f;
        spinGears();
        stations[1].base->runAction(cocos2d::MoveTo::create(6.0f, away));
        stations[2].base->runAction(cocos2d::MoveTo::create(6.0f, away));
        stations[0].base->runAction(deliver(0, true));
    } else if (k == 1) {
        completionDelay = 5.0f;
        spinGears();
        stations[2].base->runAction(cocos2d::MoveTo::create(6.5f, away));
        // The first station moves up into the second's place in the same 2 seconds in which the
        // second moves on to the third's.
        stations[0].base->runAction(cocos2d::MoveTo::create(2.0f, stations[1].basePosition));
        stations[1].base->runAction(deliver(1, true));
    } else {
        completionDelay = 3.5f;
        stations[2].base->runAction(deliver(2, false));
    }
    // The answers belong to the layer and would stay behind when the stations move. They are
    // hidden, and a copy of each object is put in its box, where it travels and fades with the
    // box.
    for (cocos2d::Node* answer : Common::DomUtils::querySelectorAll(this, AnswerSelector)) answer->setVisible(false);
    for (int s = 0; s < StationCount; ++s) {
        if (!stations[s].box) continue;
        const cocos2d::Size box = stations[s].box->getContentSize();
        stations[s].content = spriteAt(candidates[s].object->imagePath, stations[s].box, 20000, Vec2(0.5f, 0.5f),
                                       Vec2(box.width / 2, box.height / 2));
    }
}

void StatesOfMatterQuiz::onQuizProcessingComplete() {
    // While solutions are still pending nothing is finished. After that the quiz waits for the
    // delay chosen with the tapped station, longer for those that must travel first.
    if (!pendingSolutions.empty()) return;
    World::completeAfter(this, completionDelay);
}

}  // namespace Quiz
}  // namespace QvApp
