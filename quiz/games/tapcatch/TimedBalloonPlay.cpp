/*
 * Runs timed balloon play through the sprite records, where vertical motion 18 marks a waiting
 * balloon and a speed level marks a floating one. makeWaitingBalloon prepares a record,
 * releaseBalloon sets one balloon floating, and changeSpeedLevel raises the level and moves the
 * floating balloons along with it. The caller owns the current level and passes it in.
 * burstBalloon changes the selector, which takes the balloon out of the other functions' searches.
 * The scoreboard is separate: createScoreBoard names the three digit sprites that updateScoreBoard
 * later looks up.
 */
#include "games/tapcatch/TimedBalloonPlay.h"

#include <algorithm>
#include <vector>

#include "cocos2d.h"
#include "controls/div.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizData.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "resources/ResourceLoader.h"
#include "services/Instrumentation.h"
#include "sprites/PotpourriSprite.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace TapCatch {

using Common::DomUtils;
using Common::Utilities;

// The steps made by speedStepAfter carry the numbers 2 to 5, so this key does not collide with
// theirs.
const char* const kFirstSpeedKey = "changeBalloonSpeedtick_schedule_1";

namespace {

const char* const kDigitTemplate = "number_set28_large_{0}";
const char* const kBoard = "common/chrome/quiz/scoreboard_archery.png";
const int kTopLevel = 5;

// Digit 7 is looked up as number_set28_large_7. An id the catalogue lacks gives an empty path,
// which callers have to allow for.
std::string digitPicture(int digit) {
    Schema::RealWorldObjectSchema* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(
        Utilities::format(kDigitTemplate, Utilities::itos(digit)));
    return object ? object->imagePath : std::string();
}

}  // namespace

void releaseBalloon(Node* layer, int speedLevel) {
    std::vector<Node*> balloons = DomUtils::querySelectorAll(layer, "balloon");
    // The shuffle is the random choice: the loop then takes the first balloon that still waits and
    // stops.
    std::shuffle(balloons.begin(), balloons.end(), Utilities::getRandomGenerator());
    for (Node* balloon : balloons) {
        Schema::AttributeSpriteSchema* schema = AttributeBasedQuizLayer::getSchema(balloon);
        if (!schema || schema->verticalMotionType != 18) continue;
        // This also ends the waiting state, so speedLevel must not be 18, or the same balloon
        // could be released again.
        schema->verticalMotionType = speedLevel;
        schema->floatsUp = true;  // the record says it rises; its speed stays the level's
        balloon->setOpacity(255);
        return;
    }
}

// The delay is the time the new level lasts before the next step. With 10 s per level and 20 s at
// the top, a chain from level 1 enters levels 2, 3 and 4 for 10 s each and level 5 for 20 s, so
// the play ends 50 s after its first step.
SpeedStep speedStepAfter(int level, float levelSeconds, float topSeconds) {
    SpeedStep step;
    if (level >= 1 && level <= 3) {
        step.level = level + 1;
        step.delay = levelSeconds;
    } else if (level == 4) {
        step.level = kTopLevel;
        step.delay = topSeconds;
        step.logsTopLevel = true;
    } else if (level == kTopLevel) {
        step.level = kTopLevel;
        step.completes = true;
        // Leaves early with no delay and an empty key, because nothing may be scheduled after the
        // end.
        return step;
    } else {
        // A level outside 1 to 5 is treated like level 1, so the chain starts again at 2.
        step.level = 2;
        step.delay = levelSeconds;
    }
    step.key = "changeBalloonSpeedtick_schedule_" + Utilities::itos(step.level);
    return step;
}

void speedUpFloatingBalloons(Node* layer, int oldLevel, int newLevel) {
    for (Node* balloon : DomUtils::querySelectorAll(layer, "balloon")) {
        Schema::AttributeSpriteSchema* schema = AttributeBasedQuizLayer::getSchema(balloon);
        if (schema && schema->verticalMotionType == oldLevel) schema->verticalMotionType = newLevel;
    }
}

// The chain goes on only if next leads back to this function, since each call schedules a single
// one-shot timer.
void changeSpeedLevel(AttributeBasedQuizLayer* layer, int& speedLevel, float levelSeconds, float topSeconds,
                      const std::function<void(float)>& next) {
    // Kept because speedLevel is overwritten below, while the floating balloons are still found by
    // their old level.
    const int old = speedLevel;
    const SpeedStep step = speedStepAfter(old, levelSeconds, topSeconds);
    speedLevel = step.level;
    if (step.completes) {
        layer->pendingSolutions.clear();
        // The qualified name runs the base class's version even when the layer overrides this
        // method.
        layer->AttributeBasedQuizLayer::onQuizProcessingComplete();
    } else {
        if (step.logsTopLevel) {
            QuizLaunchInfo* launch = layer->getLaunchInfo();
            Common::Instrumentation::getInstance()->logEventWithName(3525, launch ? launch->quizName : std::string());
        }
        // Each step has a key of its own, so the new timer is not mistaken for the one that has
        // just fired.
        layer->scheduleOnce(next, step.delay, step.key);
    }
    speedUpFloatingBalloons(layer, old, speedLevel);
}

// set must not be null. Without a record the colour is empty, and without a drawing under
// "potSprite" the name put into the burst picture's pattern is empty.
void burstBalloon(AttributeBasedQuizLayer* layer, Node* balloon, const QuizSet* set) {
    Schema::AttributeSpriteSchema* schema = AttributeBasedQuizLayer::getSchema(balloon);
    // Renamed before the burst, so that a speed step or a release during it no longer finds this
    // balloon.
    DomUtils::setSelector(balloon, "balloon_processed");
    balloon->stopAllActions();
    const std::string sound = Common::ResourceLoader::getInstance()->getAudio(set->customKey1);
    const std::string colour = schema ? sourceParam(schema->imageUri, "color") : std::string();
    auto* drawing = dynamic_cast<Common::PotpourriSprite*>(DomUtils::querySelector(balloon, "potSprite"));
    const std::string name = drawing ? drawing->getVariantName() : std::string();
    layer->burstSpriteWithColor(balloon, sound, Utilities::format(set->customKey2, name), colour);
}

void makeWaitingBalloon(Schema::AttributeSpriteSchema* schema, bool answer) {
    schema->isDraggable = true;
    schema->verticalMotionType = 18;
    schema->horizontalMotionType = 18;
    schema->isHole = false;
    schema->isSolution = answer;
    // Unseen until releaseBalloon sets the node's opacity to 255.
    schema->opacity = 0;
    schema->scale = 0.7f;
    schema->selector = "balloon";
    schema->floatsUp = false;
}

std::string boardDigits(int score) {
    // A negative score shows as 000. For 47 the loop takes 0 hundreds, then 4 tens with 7 left,
    // then 7 units, giving "047".
    score = std::max(0, std::min(score, 999));
    std::string digits;
    for (int i = 0, unit = 100; i < 3; ++i, unit /= 10) {
        digits += static_cast<char>('0' + score / unit);
        score %= unit;
    }
    return digits;
}

// When this returns null no digit sprites exist, and updateScoreBoard then changes nothing.
Node* createScoreBoard(Node* layer, float xOffset) {
    Sprite* board = Sprite::create(kBoard);
    if (!board) {
        log("archery scoreboard: no \"%s\", the score is not shown", kBoard);
        return nullptr;
    }
    const Size size = board->getContentSize();
    auto* outer = Controls::div::create(size);
    auto* labelBox = Controls::div::create(Size(size.width, size.height / 2));
    DomUtils::setSelector(labelBox, "scoreLabelContainer");
    auto* digits = Controls::div::create();
    digits->setItemMargin(2, 0);
    DomUtils::setSelector(digits, "scoreDiv");
    Schema::RealWorldObjectSchema* zero =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(Utilities::format(kDigitTemplate, "0"));
    const Size digit = zero ? Size(zero->width, zero->height) : Size(16, 20);
    // Room for three digits and two gaps of 2: with digits 16 wide this is 3 * 16 + 4 = 52.
    digits->setContentSize(Size(3 * digit.width + 4, digit.height));
    for (int i = 1; i <= 3; ++i) {
        Sprite* d = Sprite::create(digitPicture(0));
        // An empty sprite stands in for a missing picture, so digit_1 to digit_3 can still be
        // found and given a texture later.
        if (!d) d = Sprite::create();
        DomUtils::setSelector(d, Utilities::format("digit_{0}", Utilities::itos(i)));
        digits->addChildToLeft(d);
    }
    labelBox->addChildInCenter(digits);
    outer->addChildInCenter(board);
    outer->addChildToTop(labelBox);
    labelBox->setPositionY(labelBox->getPositionY() - 2.5f);
    const Vec2 origin = Utilities::getVisibleOrigin();
    outer->setPosition(origin.x + xOffset + size.width / 2, origin.y + size.height / 4);
    layer->addChild(outer, 32767);
    return outer;
}

void updateScoreBoard(Node* layer, int score) {
    const std::string digits = boardDigits(score);
    for (int i = 0; i < 3; ++i) {
        auto* digit = dynamic_cast<Sprite*>(DomUtils::querySelector(layer, Utilities::format("digit_{0}", Utilities::itos(i + 1))));
        const std::string picture = digitPicture(digits[i] - '0');
        // A digit without a picture keeps the one it shows. For "047", digit_1 takes 0, digit_2
        // takes 4 and digit_3 takes 7.
        if (digit && !picture.empty()) digit->setTexture(picture);
    }
}

}  // namespace TapCatch
}  // namespace Quiz
}  // namespace QvApp
