#include "games/tapcatch/BalloonPopUnlimitedQuiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/BalloonCartScene.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kBalloonTimerKey = "balloonTimerKey";
const int kCartBalloonTag = 555;
// Every balloon rises at one speed, so none catches up with the one above it in its lane.
constexpr float kRisingPhase = 0.5f;

std::string balloonVariant() { return Utilities::itos(Utilities::getRandomNumberWithinRange(1, 6 + 1)); }

// A balloon of the colour of `source`'s balloon with nothing written on it (the source itself when it
// names no colour).
std::string plainBalloon(const std::string& source) {
    const std::string colour = TapCatch::sourceParam(source, "color");
    return colour.empty() ? source : Utilities::format("potsprite://balloon_color2/?color={0}", colour);
}

}  // namespace

BalloonPopUnlimitedQuiz* BalloonPopUnlimitedQuiz::create() { return createQuizLayer<BalloonPopUnlimitedQuiz>(); }

BalloonPopUnlimitedQuiz::~BalloonPopUnlimitedQuiz() { unschedule(kBalloonTimerKey); }

AttributeQuizSchema* BalloonPopUnlimitedQuiz::getData() {
    cartBalloonDue = true;
    cartBalloonsPopped = 0;
    columnCursor = 0;
    wrongInStream = 0;
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    balloonObjects = TapCatch::setObjects(currentSet);
    const std::string permId = shuffleWithPermutationId(balloonObjects.begin(), balloonObjects.end());

    const bool burstAll = currentSet->customKey4 == "burst_all";
    balloonCount = std::min(burstAll ? 4 : 8, static_cast<int>(balloonObjects.size()));
    const int rows = (balloonCount + 3) / 4;

    auto quiz = std::make_unique<AttributeQuizSchema>();
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = a.height - (_fullBleed ? TopStripHeight : 0.0f);
    // The cart stands on the grass as low as the home button does, so right of the home button's
    // column (its picture is 76 points wide), the character in front of it and the cart balloon
    // beside the character.
    const float cartX = o.x + buttonCornerSize().width + 40.0f;
    const Vec2 cart(cartX, o.y + 120), character(cartX + 42, o.y + 95);
    cartBalloonPlace = Vec2(cartX + 84.5f, o.y + 150);  // set above the character's head once it stands
    // The lanes start where the design puts them (drawn together on a narrower screen) but clear of
    // the cart balloon, and stop short of the column the next and hint buttons stand in.
    const float left = std::max(180.0f * std::min(1.0f, a.width / 568.0f), cartBalloonPlace.x - o.x + 30.0f);
    const float lanes = std::min(0.6f * a.width, a.width - buttonCornerSize().width - left);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(Vec2(o.x + left, o.y - 0.2f * h), 1.2f * h, lanes,
                                                               Controls::LayoutGrid::Kind7, rows, 4);

    const int r = Utilities::getRandomNumberWithinRange(0, balloonCount);
    askedObject = burstAll ? nullptr : balloonObjects[r];
    answersToFinish = burstAll ? balloonCount : 1;
    for (int j = 0; j < balloonCount && j < static_cast<int>(gridLocations->locations.size()); ++j) {
        AttributeSpriteSchema* balloon = createBalloonSchema(balloonObjects[j], &gridLocations->locations[j]);
        quiz->spriteSchemas.push_back(balloon);
        if (burstAll) {
            balloon->isSolution = true;
        } else if (j == r) {
            balloon->isSolution = true;
            auto* hint = new AttributeSpriteSchema();
            const std::string text = TapCatch::balloonText(balloon->imageUri);
            hint->imageUri = !text.empty() ? TapCatch::textOnlySource(text)
                                           : Utilities::format("potsprite://colorsprite?color={0}&id=quizchrome_set1_swatch_round",
                                                               TapCatch::sourceParam(balloon->imageUri, "color"));
            quiz->questionImage = hint;
        }
    }

    quiz->backgroundUri = currentSet->bgImg;
    const std::string flavour = currentSet->type + "_" + TapCatch::objectKey(currentSet, balloonObjects[r]);
    TapCatch::setBalloonQuestion(quiz.get(), currentSet, flavour, burstAll);
    setAnalyticsIds(currentSet->objectSrc, flavour, permId);

    quiz->spriteSchemas.push_back(TapCatch::createCharacterBodySchema(character));
    quiz->spriteSchemas.push_back(TapCatch::createBalloonCartSchema(cart));
    quiz->spriteSchemas.push_back(
        TapCatch::createGiantWheelSchema(Vec2(o.x + a.width / 2 + 100, o.y + a.height / 2 + 45)));
    return quiz.release();
}

AttributeSpriteSchema* BalloonPopUnlimitedQuiz::createBalloonSchema(RealWorldObjectSchema* object, const Vec2* location) {
    const std::string variant = balloonVariant();
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Utilities::format(object->imagePath, variant);
    r->object = object;
    r->position = location ? *location : Vec2::ZERO;
    r->isDraggable = true;
    r->isHole = false;
    r->zOrder = 20000;
    r->scale = 0.7f;
    r->selector = Utilities::format("balloon_{0}", variant);
    r->floatsUp = true;
    return r;
}

AttributeSpriteSchema* BalloonPopUnlimitedQuiz::createStreamBalloonSchema(float x, float y, RealWorldObjectSchema* carried) {
    if (!gridLocations || gridLocations->locations.empty() || balloonCount < 1) {
        if (!_noStreamLogged) log("BalloonPopUnlimitedQuiz: no balloon places, no balloons stream in");
        _noStreamLogged = true;
        return nullptr;
    }
    const std::string variant = balloonVariant();
    RealWorldObjectSchema* object = balloonObjects[Utilities::getRandomNumberWithinRange(0, balloonCount)];
    if (carried) object = carried;
    if (x == 0) x = gridLocations->locations[columnCursor % gridLocations->locations.size()].x;
    ++columnCursor;
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Utilities::format(object->imagePath, variant);
    r->object = object;
    r->position = Vec2(x, y);
    r->isDraggable = true;
    r->isHole = false;
    // A balloon that carries another than the asked object is a wrong one to pop.
    r->isSolution = !askedObject || object == askedObject;
    r->zOrder = 20000;
    r->selector = Utilities::format("balloon_{0}", variant);
    r->floatsUp = true;
    r->verticalMotionType = 2;
    return r;
}

void BalloonPopUnlimitedQuiz::spawnBalloon(float x, float y) {
    const bool grow = cartBalloonDue;
    if (answersToFinish <= 0) return;
    if (pendingSolutions.size() + static_cast<size_t>(wrongInStream) > 7) return;
    const Vec2 o = getQuizAreaOrigin();
    AttributeSpriteSchema* schema = nullptr;
    if (cartBalloonDue) {
        schema = createStreamBalloonSchema(cartBalloonPlace.x, cartBalloonPlace.y, askedObject);
        if (!schema) return;
        schema->tag = kCartBalloonTag + cartBalloonsPopped;
        // When every balloon is to burst the question asks for no number, letter or colour: the big
        // balloon beside the character is a plain one, as a number on it would read as the one to pop.
        if (!askedObject) schema->imageUri = plainBalloon(schema->imageUri);
        schema->verticalMotionType = 18;
        schema->floatsUp = false;
        cartBalloonDue = false;
    } else {
        // Where it comes up: chosen here, once, so that the lane is judged where the balloon comes
        // (a height of 0 is a height like any other).
        if (y == 0) y = static_cast<float>(Utilities::getRandomNumberWithinRange(static_cast<int>(o.y), static_cast<int>(o.y + 80)));
        // A balloon comes up in a lane with room for it, so that no balloon rises over another's
        // number; with every lane taken at the bottom it comes at a later tick.
        if (x == 0 && gridLocations && !gridLocations->locations.empty()) {
            Size footprint;
            for (Node* balloon : risingBalloons()) {
                footprint.width = std::max(footprint.width, balloon->getBoundingBox().size.width);
                footprint.height = std::max(footprint.height, balloon->getBoundingBox().size.height);
            }
            const size_t lanes = gridLocations->locations.size();
            size_t k = 0;
            while (k < lanes && laneTaken(Vec2(gridLocations->locations[(columnCursor + k) % lanes].x, y), footprint)) ++k;
            if (k == lanes) return;
            columnCursor += static_cast<int>(k);
        }
        schema = createStreamBalloonSchema(x, y);
        if (!schema) return;
        schema->scale = 0.7f;
    }
    if (!schema->isSolution) ++wrongInStream;
    addStreamBalloon(createAttributeSprite(schema), grow);
}

std::vector<Node*> BalloonPopUnlimitedQuiz::risingBalloons() const {
    std::vector<Node*> rising;
    for (Node* child : getChildren()) {
        auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(child);
        AttributeSpriteSchema* schema = sprite ? getSchema(sprite) : nullptr;
        if (schema && schema->object && sprite->floatsUp && !sprite->done && sprite->isVisible()) rising.push_back(sprite);
    }
    return rising;
}

bool BalloonPopUnlimitedQuiz::laneTaken(const Vec2& centre, const Size& size) const {
    if (size.width <= 0 || size.height <= 0) return false;
    constexpr float kGap = 6.0f;
    const Rect wanted(centre.x - size.width / 2 - kGap, centre.y - size.height / 2 - kGap, size.width + 2 * kGap,
                      size.height + 2 * kGap);
    const float visibleHeight = Utilities::getVisibleSize().height;
    for (Node* balloon : risingBalloons()) {
        const Rect box = balloon->getBoundingBox();
        // Balloons rise together and come back in at the bottom after leaving the top.
        const float round = visibleHeight + box.size.height;
        for (float shift : {0.0f, -round, round})
            if (wanted.intersectsRect(Rect(box.origin.x, box.origin.y + shift, box.size.width, box.size.height))) return true;
    }
    return false;
}

void BalloonPopUnlimitedQuiz::addStreamBalloon(AttributeQuizBaseSprite* sprite, bool grow) {
    if (!sprite) return;
    AttributeSpriteSchema* schema = getSchema(sprite);
    addChild(sprite, schema ? schema->zOrder : 20000);
    sprite->motionPhase = kRisingPhase;
    if (schema && !schema->isSolution) return;  // tapped, it is a wrong answer
    answers.push_back(sprite);
    pendingSolutions.push_back(sprite);
    if (grow) {
        sprite->setAnchorPoint(Vec2(0.5f, 0.02f));
        sprite->setScale(0);
        sprite->setOpacity(0);
        sprite->runAction(Spawn::create(ScaleTo::create(2.0f, 1.0f), FadeIn::create(2.0f), nullptr));
    }
}

void BalloonPopUnlimitedQuiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    for (Node* balloon : risingBalloons()) static_cast<AttributeQuizBaseSprite*>(balloon)->motionPhase = kRisingPhase;
    TapCatch::animateCharacter(this);
    TapCatch::standOnGround(this, backgroundNode);
    // The cart balloon grows just above the character's head, wherever the grass has it stand.
    if (Node* character = Common::DomUtils::querySelector(this, "ping"))
        cartBalloonPlace.y = Common::DomUtils::getWorldBoundingBox(character).getMaxY() + 30.0f;
    TapCatch::swingGiantWheel(this);
    timerKey = kBalloonTimerKey;
    schedule([this](float) { spawnBalloon(0, 0); }, 0.5f, timerKey);
}

void BalloonPopUnlimitedQuiz::onSolutionSpriteClicked(Node* sprite) {
    sprite->stopAllActions();
    std::string colour;
    const std::string sound = resourceLoader->getAudio(currentSet->customKey1);
    if (currentSet->customKey3 == "bubble") {
        burstSprite(sprite, sound, currentSet->customKey2);
    } else if (currentSet->customKey3 == "balloon") {
        AttributeSpriteSchema* schema = getSchema(sprite);
        const std::string source = schema ? schema->imageUri : std::string();
        colour = TapCatch::sourceParam(source, "color");
        burstSpriteWithColor(sprite, sound, Utilities::format(currentSet->customKey2, schema ? schema->selector : ""), colour);
        // The balloon says what it shows; a plain one says nothing.
        const std::string value = TapCatch::sourceParam(source, currentSet->type);
        if (!value.empty())
            Services::AudioManager::getInstance()->playAudioFromId(
                Utilities::format("{0}_{1}", currentSet->type, value));
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(sprite);
    if (sprite->getTag() == kCartBalloonTag + cartBalloonsPopped) {
        cartBalloonDue = true;
        ++cartBalloonsPopped;
        TapCatch::showRoundColour(this, colour);
    }
    // Any balloon that carries what the question asks answers it, the one laid out at the start or
    // one from the stream: the child cannot tell them apart. With the answer the stream stops and
    // the round ends.
    AttributeSpriteSchema* schema = getSchema(sprite);
    const bool asked = askedObject ? schema && schema->object == askedObject : true;
    if (asked && answersToFinish > 0 && --answersToFinish == 0) {
        unschedule(timerKey);
        callBaseQuizProcessingComplete(this);
    }
}

void BalloonPopUnlimitedQuiz::onQuizProcessingComplete() {
    if (answersToFinish <= 0) return;
    spawnBalloon(0, -40);
}

}  // namespace Quiz
}  // namespace QvApp
