/*
 * Runs an arcade shooting round on one layer. getData turns the chosen set into sprite schemas,
 * and loadView puts them on screen and starts the touch listener, the frame tick and the release
 * and speed timers. A lifted finger reaches shootArrow, which records a Flight; each tick then
 * moves the flights and tests them against the balloons. Selectors hold the state that links these
 * steps: an arrow goes from "arrow_new" to "arrow_running" to "arrow_used", a balloon from
 * "balloon" to "balloon_processed". Each popped balloon that has a schema queues a clone of
 * itself, so the supply does not run out.
 */
#include "games/tapcatch/BalloonPopUnlimitedQuizV2.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "games/tapcatch/BalloonCartScene.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/TimedBalloonPlay.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {

const char* const kTickKey = "tick_schedule";
const char* const kArrow = "common/chrome/quiz/archery_arrow_2.png";

}  // namespace

BalloonPopUnlimitedQuizV2* BalloonPopUnlimitedQuizV2::create() { return createQuizLayer<BalloonPopUnlimitedQuizV2>(); }

// Arrows may still be in the air when the layer goes, and each flight holds references to its
// nodes; endFlight gives them back. The callbacks capture this, so they are stopped first.
BalloonPopUnlimitedQuizV2::~BalloonPopUnlimitedQuizV2() {
    unscheduleAllCallbacks();
    for (Flight& flight : flights) endFlight(flight);
}

// Gives null when no set could be opened. The order matters: createQuizSchema reads currentSet,
// and layoutBalloonGrid needs balloonCount. The unique_ptr owns the schema only until it is handed
// over at the end; the quizSchema member goes on pointing at the same object, because addBalloon
// appends to it during play.
AttributeQuizSchema* BalloonPopUnlimitedQuizV2::getData() {
    speedLevel = 1;
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<Schema::RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    balloonCount = 5;
    createQuizSchema();
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    layoutBalloonGrid();
    // The smallest of three numbers decides: a set of three objects gives three balloons even
    // though five places were laid out.
    for (int j = 0; j < balloonCount && j < static_cast<int>(objects.size()) &&
                    j < static_cast<int>(gridLocations->locations.size());
         ++j)
        quizSchema->spriteSchemas.push_back(createBalloonSchema(objects[j], gridLocations->locations[j]));
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    quizSchema->spriteSchemas.push_back(TapCatch::createGiantWheelSchema(Vec2(o.x + a.width / 2 + 100, o.y + a.height / 2)));
    return owned.release();
}

void BalloonPopUnlimitedQuizV2::createQuizSchema() {
    quizSchema = new AttributeQuizSchema();
    quizSchema->showsQuestionBar = true;
    manualCompletion = true;
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText = resourceLoader->getLocString(currentSet->question);
    quizSchema->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->title = resourceLoader->getLocString(currentSet->title);
}

void BalloonPopUnlimitedQuizV2::layoutBalloonGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = 0.5f * a.height;
    const float w = 3 * a.width / 5;
    // Centred in the visible width, then moved 90 to the right, away from the arrow waiting at
    // 0.15 of the width. Vertically the rectangle is centred on the bottom edge of the quiz area.
    // With both widths 1000, a height of 640 and the origin at 0, it spans x 290 to 890 and y -160
    // to 160.
    gridRect = Rect(o.x + (Utilities::getVisibleSize().width - w) / 2 + 90, o.y - h / 2, w, h);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind6, 1, balloonCount);
}

AttributeSpriteSchema* BalloonPopUnlimitedQuizV2::createBalloonSchema(Schema::RealWorldObjectSchema* object,
                                                                     const Vec2& location) {
    auto* r = new AttributeSpriteSchema();
    r->selector = "balloon";
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = location;
    r->zOrder = 20000;
    r->scale = 0.7f;
    // Unseen until released. balloonAt passes over balloons at opacity 0, so a tap cannot aim at
    // one that is still waiting.
    r->opacity = 0;
    r->horizontalMotionType = 18;
    r->verticalMotionType = 18;
    r->isSolution = false;
    r->isHole = false;
    r->isDraggable = false;
    // Every tap is a shot: a tapped balloon is neither right nor wrong (it stays clickable, which
    // its floating needs).
    r->isSilent = true;
    return r;
}

void BalloonPopUnlimitedQuizV2::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    loadNewArrow();
    TapCatch::swingGiantWheel(this);
    TapCatch::createScoreBoard(this, 50);
    touchListener = EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    touchListener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    touchListener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    // Scene graph priority ties the listener to this node, and cocos2d removes it together with
    // the node; that is why the destructor does not do so.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    // An interval of 0 runs the tick on every frame.
    schedule([this](float dt) { onTick(dt); }, 0.0f, kTickKey);
    scheduleOnce([this](float dt) { changeBalloonSpeed(dt); }, 20.0f, TapCatch::kFirstSpeedKey);
    // The first balloon is released after two seconds, then one every two seconds. Each shot
    // releases another on top of these.
    runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(2.0f), CallFunc::create([this]() { releaseBalloon(0); }), nullptr)));
}

// Pressing and dragging do nothing: the shot is fired when the finger lifts, at the point where it
// lifts.
void BalloonPopUnlimitedQuizV2::onTouchesBegan(const std::vector<Touch*>&, Event*) {}

void BalloonPopUnlimitedQuizV2::onTouchesMoved(const std::vector<Touch*>&, Event*) {}

// Only the first touch of a batch shoots, so lifting two fingers at once costs one arrow. The
// location is turned into layer space, which shootArrow expects.
void BalloonPopUnlimitedQuizV2::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (touches.empty() || !touches.front()) return;
    shootArrow(convertToNodeSpace(touches.front()->getLocation()));
}

// A direct tap on a balloon scores nothing here. The base handler is called from popBalloon
// instead, once an arrow has hit.
void BalloonPopUnlimitedQuizV2::onSolutionSpriteClicked(Node*) { log("BalloonPopUnlimitedQuizV2::onSolutionSpriteClicked"); }

void BalloonPopUnlimitedQuizV2::releaseBalloon(float) { TapCatch::releaseBalloon(this, speedLevel); }

void BalloonPopUnlimitedQuizV2::changeBalloonSpeed(float) {
    TapCatch::changeSpeedLevel(this, speedLevel, 20.0f, 40.0f, [this](float dt) { changeBalloonSpeed(dt); });
}

// Arrows move before they are tested, so a hit is judged at the position of this frame. An arrow
// used up by the test is taken off the layer by flyArrows on the next tick.
void BalloonPopUnlimitedQuizV2::onTick(float dt) {
    flyArrows(dt);
    checkArrowHits();
}

void BalloonPopUnlimitedQuizV2::checkArrowHits() {
    const std::vector<Node*> arrows = DomUtils::querySelectorAll(this, "arrow_running");
    if (arrows.empty()) return;
    for (Node* balloon : DomUtils::querySelectorAll(this, "balloon")) {
        for (Node* arrow : arrows) {
            // The list was made before the loops, so it may still hold an arrow that popped an
            // earlier balloon in this same pass. The selector check limits each arrow to one
            // balloon.
            if (DomUtils::getSelector(arrow) != "arrow_running") continue;
            // An arrow shot at a balloon flies past the others on its way to it.
            auto flight = std::find_if(flights.begin(), flights.end(), [arrow](const Flight& f) { return f.arrow == arrow; });
            // The restriction holds only while the target is still a "balloon". Once another arrow
            // has popped it, this one may hit whatever it meets.
            if (flight != flights.end() && flight->target && flight->target != balloon &&
                DomUtils::getSelector(flight->target) == "balloon")
                continue;
            if (DomUtils::spriteOverlapPercentage(arrow, balloon) >= 50.0f) {
                ++arrowHits;
                TapCatch::updateScoreBoard(this, arrowHits);
                arrow->setOpacity(0);
                DomUtils::setSelector(arrow, "arrow_used");
                popBalloon(balloon);
                // This balloon is gone; a second arrow covering it must not score it again.
                break;
            }
        }
    }
}

// The schema is cloned before the burst and the base handler deal with the balloon. The clone is
// added by an action, so the new balloon does not join the layer in the middle of the hit test.
// Renaming the balloon at the end keeps later passes from finding it and makes arrows that were
// following it fly straight on.
void BalloonPopUnlimitedQuizV2::popBalloon(Node* balloon) {
    AttributeSpriteSchema* schema = getSchema(balloon);
    AttributeSpriteSchema* clone = schema ? schema->clone() : nullptr;
    TapCatch::burstBalloon(this, balloon, currentSet);
    if (clone) runAction(Sequence::create(CallFunc::create([this, clone]() { addBalloon(clone); }), nullptr));
    AttributeBasedQuizLayer::onSolutionSpriteClicked(balloon);
    DomUtils::setSelector(balloon, "balloon_processed");
}

void BalloonPopUnlimitedQuizV2::addBalloon(AttributeSpriteSchema* schema) {
    quizSchema->spriteSchemas.push_back(schema);
    // Must come before the sprite is created, since the sprite is built from this schema.
    TapCatch::makeWaitingBalloon(schema, false);
    AttributeQuizBaseSprite* sprite = createAttributeSprite(schema);
    if (!sprite) return;
    answers.push_back(sprite);
    pendingSolutions.push_back(sprite);
    addChild(sprite, schema->zOrder);
}

Sprite* BalloonPopUnlimitedQuizV2::createArrowSprite() {
    Sprite* arrow = Sprite::create(kArrow);
    if (!arrow) return nullptr;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    arrow->setScale(0.7f);
    arrow->setPosition(o.x + 0.15f * a.width, o.y + 0.6f * a.height);
    return arrow;
}

// The arrow counts as loaded at once, while it is still fading in, so quick taps are not lost;
// shootArrow cuts the fade short. At z-order 1000 it is drawn behind the balloons, which have
// 20000. If its image cannot be loaded there is no "arrow_new", and shootArrow does nothing.
void BalloonPopUnlimitedQuizV2::loadNewArrow() {
    Sprite* arrow = createArrowSprite();
    if (!arrow) return;
    arrow->setOpacity(0);
    addChild(arrow, 1000);
    arrow->runAction(FadeIn::create(1.0f));
    DomUtils::setSelector(arrow, "arrow_new");
}

Node* BalloonPopUnlimitedQuizV2::balloonAt(const Vec2& point) {
    Node* found = nullptr;
    for (Node* balloon : DomUtils::querySelectorAll(this, "balloon")) {
        if (!balloon->isVisible() || balloon->getOpacity() == 0) continue;
        // The bounding box is in world space, so the point is converted to match. Where balloons
        // overlap, the last one in the list wins.
        if (DomUtils::getWorldBoundingBox(balloon).containsPoint(convertToWorldSpace(point))) found = balloon;
    }
    return found;
}

void BalloonPopUnlimitedQuizV2::shootArrow(const Vec2& aim) {
    Node* arrow = DomUtils::querySelector(this, "arrow_new");
    if (!arrow) return;
    DomUtils::setSelector(arrow, "arrow_running");
    Flight flight;
    flight.arrow = arrow;
    flight.target = balloonAt(aim);
    // The bow shoots forwards: a point behind it or level with it raises or lowers the arrow to
    // its height and shoots straight across.
    const Vec2 from = arrow->getPosition();
    // Without a target, the tap must lie more than half the arrow's width to the right of its
    // centre to be aimed at directly. For an arrow at (150, 384) and a tap at (450, 784) the
    // difference is (300, 400), which normalizes to the heading (0.6, 0.8).
    if (flight.target || aim.x > from.x + arrow->getBoundingBox().size.width / 2) {
        const Rect box = flight.target ? DomUtils::getWorldBoundingBox(flight.target) : Rect();
        flight.heading = (flight.target ? convertToNodeSpace(Vec2(box.getMidX(), box.getMidY())) : aim) - from;
    } else {
        arrow->setPositionY(aim.y);
        flight.heading = Vec2(1, 0);
    }
    flight.heading.normalize();
    // The flight keeps raw pointers over many frames, and either node may leave the layer
    // meanwhile. Without these references the next tick could read a freed node.
    arrow->retain();
    if (flight.target) flight.target->retain();
    // Ends a fade-in still under way, which would otherwise keep changing the opacity set on the
    // next line.
    arrow->stopAllActions();
    arrow->setOpacity(255);
    // cocos2d counts rotation clockwise while atan2 counts counterclockwise, hence the minus: the
    // heading (0.6, 0.8) gives about -53 degrees.
    arrow->setRotation(-CC_RADIANS_TO_DEGREES(std::atan2(flight.heading.y, flight.heading.x)));
    flights.push_back(flight);
    releaseBalloon(0);
    loadNewArrow();  // the next arrow fades in while this one flies
    Services::AudioManager::getInstance()->playAudioFromId("effect_whoosh");
}

// Clearing the pointers makes a second call harmless, and the null arrow marks the entry that
// flyArrows erases. It has to work on the stored flight, not on a copy, or the references would be
// released twice.
void BalloonPopUnlimitedQuizV2::endFlight(Flight& flight) {
    if (flight.target) flight.target->release();
    if (flight.arrow) flight.arrow->release();
    flight.target = flight.arrow = nullptr;
}

// 400 points a second. An arrow shot at a balloon turns after it while it rises; once that balloon
// is gone it flies straight on. It goes once it has left the screen, hit or missed.
void BalloonPopUnlimitedQuizV2::flyArrows(float dt) {
    const Vec2 o = Utilities::getVisibleOrigin();
    const Size v = Utilities::getVisibleSize();
    // The visible area widened by 100 on every side, so that an arrow is not removed the moment
    // its centre crosses the edge.
    const Rect window(o.x - 100, o.y - 100, v.width + 200, v.height + 200);
    for (Flight& flight : flights) {
        Node* arrow = flight.arrow;
        if (!arrow || DomUtils::getSelector(arrow) != "arrow_running") {
            if (arrow) arrow->removeFromParent();  // it went into the balloon it popped
            endFlight(flight);
            continue;
        }
        float step = 400.0f * dt;
        if (flight.target && DomUtils::getSelector(flight.target) == "balloon" && flight.target->getParent()) {
            const Rect box = DomUtils::getWorldBoundingBox(flight.target);
            const Vec2 to = convertToNodeSpace(Vec2(box.getMidX(), box.getMidY())) - arrow->getPosition();
            // Closer than half a point the old heading is kept, because the direction of a nearly
            // zero vector means nothing.
            if (to.length() > 0.5f) flight.heading = to.getNormalized();
            // Keeps the arrow from overshooting and turning back. At 1/60 s a full step is about
            // 6.7 points; with 4 left to go it moves 4 and lands on the balloon's centre.
            step = std::min(step, to.length());
            arrow->setRotation(-CC_RADIANS_TO_DEGREES(std::atan2(flight.heading.y, flight.heading.x)));
        }
        arrow->setPosition(arrow->getPosition() + flight.heading * step);
        if (!window.containsPoint(convertToWorldSpace(arrow->getPosition()))) {
            arrow->removeFromParent();
            endFlight(flight);
        }
    }
    // Finished flights are erased only here, since erasing inside the loop would invalidate its
    // iteration.
    flights.erase(std::remove_if(flights.begin(), flights.end(), [](const Flight& f) { return !f.arrow; }), flights.end());
}

}  // namespace Quiz
}  // namespace QvApp
