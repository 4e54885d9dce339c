/*
 * Plays a balloon-popping round in which the tap itself pops. getData builds the schemas for the
 * row of waiting balloons, the wheel, the character, the cart and one big balloon; loadView
 * animates them and starts the release and speed timers. A tap arrives in onSolutionSpriteClicked,
 * which bursts the balloon, adds a point and queues a replacement through addBalloon. A small
 * balloon comes back as a clone of itself, while the big one is drawn anew and grown again by
 * showBigBalloon.
 */
#include "games/tapcatch/BalloonPopUnlimitedQuizV3.h"

#include <algorithm>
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
const float kBoardMargin = 12.0f;
const float kBalloonScale = 0.7f;
const float kFootMargin = 4.0f;
}  // namespace

BalloonPopUnlimitedQuizV3* BalloonPopUnlimitedQuizV3::create() { return createQuizLayer<BalloonPopUnlimitedQuizV3>(); }

// The scheduled callbacks capture this and must not outlive the layer.
BalloonPopUnlimitedQuizV3::~BalloonPopUnlimitedQuizV3() { unscheduleAllCallbacks(); }

// Gives null when no set could be opened. balloonObjects has to be filled before the layout, which
// measures the tallest object, and before the big balloon is drawn from it. It stays a member
// because later big balloons are drawn from it during play.
AttributeQuizSchema* BalloonPopUnlimitedQuizV3::getData() {
    speedLevel = 1;
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    balloonObjects = TapCatch::setObjects(currentSet);
    // Shuffled so that a set of more than four objects does not show the same four each time.
    std::shuffle(balloonObjects.begin(), balloonObjects.end(), Utilities::getRandomGenerator());
    balloonCount = 4;
    createQuizSchema();
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    layoutBalloonGrid();
    for (int j = 0; j < balloonCount && j < static_cast<int>(balloonObjects.size()) &&
                    j < static_cast<int>(gridLocations->locations.size());
         ++j)
        quizSchema->spriteSchemas.push_back(createBalloonSchema(balloonObjects[j], gridLocations->locations[j]));
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    quizSchema->spriteSchemas.push_back(TapCatch::createGiantWheelSchema(Vec2(o.x + a.width / 2 + 100, o.y + a.height / 2)));
    const Vec2 character(a.width / 2 - 80, o.y + 95);
    quizSchema->spriteSchemas.push_back(TapCatch::createCharacterBodySchema(character));
    quizSchema->spriteSchemas.push_back(createBigBalloonSchema());
    quizSchema->spriteSchemas.push_back(TapCatch::createBalloonCartSchema(o + Vec2(120, 120)));
    return owned.release();
}

void BalloonPopUnlimitedQuizV3::createQuizSchema() {
    quizSchema = new AttributeQuizSchema();
    quizSchema->showsQuestionBar = true;
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText = resourceLoader->getLocString(currentSet->question);
    quizSchema->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->title = resourceLoader->getLocString(currentSet->title);
}

// Lays four places in one row and then lifts those that are too low. With the origin at 0, an area
// of 1000 by 640 and a button width of 100, the rectangle starts at (500, -160) and measures 400
// by 320.
void BalloonPopUnlimitedQuizV3::layoutBalloonGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = 0.5f * a.height;
    // The balloons rise in the right half, clear of the column the next and hint buttons stand in.
    const float buttons = buttonCornerSize().width;
    gridRect = Rect(o.x + a.width / 2, o.y - h / 2, a.width / 2 - buttons, h);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind6, 1, 4);
    // A balloon waits for its turn whole in the window, standing on its foot, and rises from there.
    float tallest = 0.0f;
    for (const Schema::RealWorldObjectSchema* object : balloonObjects) tallest = std::max(tallest, object->height);
    // One foot serves the whole row, taken from the tallest object so that every balloon fits.
    // With a tallest height of 300 it is 0.7 * 300 / 2 + 4 = 109 above the origin; places already
    // higher than that stay where they are.
    const float foot = o.y + kBalloonScale * tallest / 2 + kFootMargin;
    for (Vec2& place : gridLocations->locations) place.y = std::max(place.y, foot);
}

AttributeSpriteSchema* BalloonPopUnlimitedQuizV3::createBalloonSchema(Schema::RealWorldObjectSchema* object,
                                                                     const Vec2& location) {
    auto* r = new AttributeSpriteSchema();
    r->selector = "balloon";
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = location;
    r->zOrder = 20000;
    r->scale = kBalloonScale;
    r->opacity = 0;
    r->horizontalMotionType = 18;
    r->verticalMotionType = 18;
    // Every balloon is a right answer here, so a tap goes to onSolutionSpriteClicked.
    r->isSolution = true;
    r->isHole = false;
    r->isDraggable = false;
    return r;
}

// Picks any object of the set, so the new big balloon may look the same as the last. It needs a
// filled balloonObjects. Scale and opacity are only starting values, as showBigBalloon sets both
// to 0 and animates them; the height is also replaced there when the character is found.
AttributeSpriteSchema* BalloonPopUnlimitedQuizV3::createBigBalloonSchema() {
    Schema::RealWorldObjectSchema* object =
        balloonObjects[Utilities::getRandomNumberWithinRange(0, static_cast<int>(balloonObjects.size()))];
    const Vec2 o = getQuizAreaOrigin();
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->tapAudioId = object->audioId;
    r->position = Vec2(getQuizAreaSize().width / 2 - 40, o.y + 130);
    r->floatsUp = false;
    r->scale = 0.9f;
    r->opacity = 0;
    r->isDraggable = false;
    r->selector = "big_balloon";
    r->isHole = false;
    r->isSolution = true;
    r->zOrder = 20000;
    return r;
}

// The sprites must exist before they are animated. The character is stood on the ground before
// showBigBalloon runs, because the balloon's starting height is measured from the character's
// head.
void BalloonPopUnlimitedQuizV3::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    TapCatch::swingGiantWheel(this);
    TapCatch::animateCharacter(this);
    TapCatch::standOnGround(this, backgroundNode);
    showBigBalloon();
    // The character stands in the bottom band where the board would go: the board hangs in the
    // open sky at the top left instead, clear of the character and of the big balloon above the cart.
    if (Node* board = TapCatch::createScoreBoard(this, 84)) {
        const Vec2 o = Utilities::getVisibleOrigin();
        const Size v = Utilities::getVisibleSize();
        board->setPosition(o.x + kBoardMargin, o.y + v.height - board->getContentSize().height - kBoardMargin);
    }
    scheduleOnce([this](float dt) { changeBalloonSpeed(dt); }, 15.0f, TapCatch::kFirstSpeedKey);
    runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([this]() { releaseBalloon(0); }), nullptr)));
}

// Serves both the first big balloon and each replacement, and finds it by selector. The end point
// is worked out after the height has been set: with the head at 200 the balloon starts at 208 and
// rises to 283 in two seconds, while it grows and fades in.
void BalloonPopUnlimitedQuizV3::showBigBalloon() {
    Node* big = DomUtils::querySelector(this, "big_balloon");
    if (!big) return;
    // It grows from just above the character's head, wherever the grass has the character stand.
    if (Node* character = DomUtils::querySelector(this, "ping"))
        big->setPositionY(DomUtils::getWorldBoundingBox(character).getMaxY() + 8.0f);
    big->setScale(0);
    big->setOpacity(0);
    big->runAction(Spawn::create(ScaleTo::create(2.0f, 1.0f), MoveTo::create(2.0f, big->getPosition() + Vec2(0, 75)),
                                 FadeIn::create(2.0f), nullptr));
}

void BalloonPopUnlimitedQuizV3::releaseBalloon(float) { TapCatch::releaseBalloon(this, speedLevel); }

void BalloonPopUnlimitedQuizV3::changeBalloonSpeed(float) {
    TapCatch::changeSpeedLevel(this, speedLevel, 15.0f, 30.0f, [this](float dt) { changeBalloonSpeed(dt); });
}

// Takes over the clone made on the tap. For a big balloon the clone is dropped; deleting null is
// harmless, so this path also works without one.
void BalloonPopUnlimitedQuizV3::addBalloon(AttributeSpriteSchema* schema, bool big) {
    AttributeQuizBaseSprite* sprite = nullptr;
    if (big) {
        delete schema;  // a fresh big balloon is drawn instead
        sprite = createAttributeSprite(createBigBalloonSchema());
    } else {
        quizSchema->spriteSchemas.push_back(schema);
        TapCatch::makeWaitingBalloon(schema, true);
        sprite = createAttributeSprite(schema);
    }
    if (!sprite) return;
    answers.push_back(sprite);
    pendingSolutions.push_back(sprite);
    // In the big case the schema passed in has been deleted by now, so the z-order is read from
    // the sprite's own record.
    AttributeSpriteSchema* record = getSchema(sprite);
    addChild(sprite, record ? record->zOrder : 20000);
}

// The selector, colour and clone are taken first, while the balloon is still untouched: the burst
// follows, and the selector is overwritten at the end.
void BalloonPopUnlimitedQuizV3::onSolutionSpriteClicked(Node* balloon) {
    AttributeSpriteSchema* schema = getSchema(balloon);
    AttributeSpriteSchema* clone = schema ? schema->clone() : nullptr;
    const std::string name = DomUtils::getSelector(balloon);
    const std::string colour = schema ? TapCatch::sourceParam(schema->imageUri, "color") : std::string();
    TapCatch::burstBalloon(this, balloon, currentSet);
    ++arrowHits;
    TapCatch::updateScoreBoard(this, arrowHits);
    if (name == "big_balloon") {
        // The order of the two steps matters: showBigBalloon looks the balloon up on the layer, so
        // it has to be added first. Both run as actions after this method has returned, when the
        // popped balloon no longer carries the name "big_balloon" and cannot be grown again by
        // mistake.
        runAction(Sequence::create(CallFunc::create([this, clone]() { addBalloon(clone, true); }),
                                   CallFunc::create([this]() { showBigBalloon(); }), nullptr));
        if (schema) Services::AudioManager::getInstance()->playAudioFromId(schema->tapAudioId);
        TapCatch::showRoundColour(this, colour);
    } else if (clone) {
        runAction(Sequence::create(CallFunc::create([this, clone]() { addBalloon(clone, false); }), nullptr));
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(balloon);
    // Takes the popped balloon out of later selector lookups, which the queued showBigBalloon
    // depends on.
    DomUtils::setSelector(balloon, "balloon_processed");
}

}  // namespace Quiz
}  // namespace QvApp
