/*
 * Lays out a round of floating objects, marks the ones to tap and plays the effect of a right tap.
 * getData picks the set, stores it in currentSet and turns its objects into sprite schemas;
 * loadView makes the view from them and then starts the motions; onSolutionSpriteClicked answers a
 * tap. All three depend on the set: its customKey3 names the theme, which decides the number of
 * objects, the scenery and the way a tapped one leaves, and customKey4 tells whether one object or
 * all of them are asked for.
 */
#include "games/tapcatch/BalloonPopQuiz.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "cocos2d.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/SceneMotion.h"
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

const char* const kBackgroundTemplate = "common/backgrounds/background_fullbleed/{0}";
const char* const kCloudTemplate = "common/scenes/scene162/rws162_cloud_{0}.png";
const char* const kStar = "common/scenes/scene205/chirstmas_star.png";
const int kStandStill = 18;

// The upper bound of the random range is left out, as the pick from kBackgrounds also relies on: x
// is 50, 150 or 250, and y runs from 150 to 270 in tens.
Vec2 randomStarPlace() {
    const float x = 100.0f * Utilities::getRandomNumberWithinRange(0, 3) + 50.0f;
    const float y = 10.0f * Utilities::getRandomNumberWithinRange(0, 13) + 150.0f;
    return Vec2(x, y);
}

}  // namespace

BalloonPopQuiz* BalloonPopQuiz::create() { return createQuizLayer<BalloonPopQuiz>(); }

// Returns null when there is no set to play. Otherwise the quiz stays in a unique_ptr until
// release passes it to the caller.
AttributeQuizSchema* BalloonPopQuiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<Schema::RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    const std::string permId = shuffleWithPermutationId(objects.begin(), objects.end());

    const std::string& theme = currentSet->customKey3;
    const bool burstAll = currentSet->customKey4 == "burst_all";
    const int limit = (theme == "ufo" || theme == "spaceship") ? 4 : (burstAll ? 6 : 8);
    // The cut comes after the shuffle, so a set larger than the limit shows a different choice of
    // its objects from round to round.
    const int count = std::min(static_cast<int>(objects.size()), limit);
    // Both divisions round up: 6 balloons give (6 + 3) / 4 = 2 rows and (6 + 1) / 2 = 3 columns, 8
    // give 2 rows of 4, and 3 give one row of 3.
    const int rows = (count + 3) / 4;
    // Rows filled alike (six balloons stand three and three): no row looks as if balloons were missing.
    const int columns = rows > 0 ? (count + rows - 1) / rows : 4;

    auto quiz = std::make_unique<AttributeQuizSchema>();
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // loadView works out the same height for the float distance; change the two together, or the
    // balloons float by another measure than they were laid out with.
    const float h = area.height - (_fullBleed ? TopStripHeight : 0.0f);
    // The balloons float in lanes between the button corners, never under home, next or hint; their
    // rows stand in the lower part of the window, which leaves the room they float up through in it.
    const float corner = buttonCornerSize().width;
    // A single row gets half the grid height that two rows share.
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(origin.x + corner, origin.y + TapCatch::kFloatFoot * h), TapCatch::kFloatRows * h * (rows > 1 ? 1.0f : 0.5f),
        area.width - 2 * corner, Controls::LayoutGrid::Kind7, rows, columns);

    // Drawn from the first count objects, the ones laid out below, not from the whole set. A
    // burst-all round marks no single target, yet this object still supplies the key for the
    // question and the analytics.
    const int target = Utilities::getRandomNumberWithinRange(0, count);
    std::vector<std::string> bunch;  // the sources of a burst-all round's balloons
    Schema::RealWorldObjectSchema* targetObject = objects[target];
    for (int j = 0; j < count && j < static_cast<int>(grid->locations.size()); ++j) {
        AttributeSpriteSchema* balloon = createBalloonSchema(objects[j], grid->locations[j]);
        quiz->spriteSchemas.push_back(balloon);
        if (burstAll) {
            balloon->isSolution = true;
            bunch.push_back(balloon->imageUri);
        } else if (j == target) {
            balloon->isSolution = true;
            auto* hint = new AttributeSpriteSchema();
            hint->imageUri = TapCatch::textOnlySource(TapCatch::balloonText(balloon->imageUri));
            quiz->questionImage = hint;
        }
    }
    if (burstAll) {
        // Every round shows what it asks for in the bubble: here all the balloons, a bunch in the
        // colours of those on show.
        quiz->showsQuestionBar = true;
        auto* hint = new AttributeSpriteSchema();
        hint->imageUri = TapCatch::balloonBunchSource(bunch);
        quiz->questionImage = hint;
    }

    // The theme is tested before the set's id, and only a set that matches none of these cases
    // gets one of the three general backgrounds at random.
    if (theme == "ufo") {
        quiz->backgroundUri = currentSet->bgImg;
        for (int i = 1; i <= 2; ++i)
            quiz->spriteSchemas.push_back(createCloudSchema(Utilities::format(kCloudTemplate, Utilities::itos(i))));
    } else if (theme == "spaceship") {
        quiz->backgroundUri = currentSet->bgImg;
        quiz->spriteSchemas.push_back(createStarSchema(kStar));
        quiz->showsQuestionBar = true;
    } else if (currentSet->id == "bubble_alphabet") {
        quiz->backgroundUri = currentSet->bgImg;
    } else {
        static const char* const kBackgrounds[] = {"background_green_landscape.png", "background_sky.png",
                                                   "background_clouds.png"};
        quiz->backgroundUri = Utilities::format(kBackgroundTemplate, kBackgrounds[Utilities::getRandomNumberWithinRange(0, 3)]);
    }

    // A set of type "number" whose object has the key "7" gives "number_7".
    const std::string key = currentSet->type + "_" + TapCatch::objectKey(currentSet, targetObject);
    TapCatch::setBalloonQuestion(quiz.get(), currentSet, key, burstAll);
    setAnalyticsIds(currentSet->objectSrc, key, permId);
    return quiz.release();
}

// Reads the theme from currentSet, so getData has to set that first. The z order of 20000 keeps
// the balloons in front of clouds and stars, which have 1.
AttributeSpriteSchema* BalloonPopQuiz::createBalloonSchema(Schema::RealWorldObjectSchema* object, const Vec2& location) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->position = location;
    r->isDraggable = true;
    r->isHole = false;
    r->zOrder = 20000;
    const std::string& theme = currentSet->customKey3;
    if (theme == "ufo" || theme == "spaceship") r->idleEffect = 0;
    // The layer floats every balloon (TapCatch::floatInWindow): none moves on its own.
    r->verticalMotionType = kStandStill;
    return r;
}

// x falls on 50 to 450 in steps of 100 and y on 180 to 270 in tens. Each cloud draws its own
// place, so two may overlap.
AttributeSpriteSchema* BalloonPopQuiz::createCloudSchema(const std::string& path) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = path;
    r->position = Vec2(100.0f * Utilities::getRandomNumberWithinRange(0, 5) + 50.0f,
                       10.0f * Utilities::getRandomNumberWithinRange(0, 10) + 180.0f);
    r->isClickable = true;  // so that it drifts
    r->isSilent = true;
    r->raisesWhileDragging = false;
    r->horizontalMotionType = 0;
    r->zOrder = 1;
    return r;
}

// The selector is how loadView finds the star to make it twinkle. The scale is 0.4 to 0.7 in
// tenths.
AttributeSpriteSchema* BalloonPopQuiz::createStarSchema(const std::string& path) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = path;
    r->position = randomStarPlace();
    r->selector = "star";
    r->isClickable = false;
    r->isSilent = true;
    r->raisesWhileDragging = false;
    r->zOrder = 1;
    r->scale = Utilities::getRandomNumberWithinRange(4, 8) / 10.0f;
    return r;
}

// absolutePositionView has to come first: the float and the selector lookups work on the nodes it
// puts in the layer. Rounds without cows, gnomes or stars simply skip those loops.
void BalloonPopQuiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    TapCatch::floatInWindow(this, TapCatch::kFloatShare * (getQuizAreaSize().height - (_fullBleed ? TopStripHeight : 0.0f)));
    for (Node* cow : DomUtils::querySelectorAll(this, "cow_selector")) animateCow(cow);
    for (Node* gnome : DomUtils::querySelectorAll(this, "gnome_selector")) animateGnome(gnome);
    for (Node* star : DomUtils::querySelectorAll(this, "star")) twinkleStar(star);
}

// Each theme has its own exit, and a theme not named here gets none; the base class handles the
// tap in every case, after the effect has started. A balloon also speaks its value: type "number"
// with value "7" plays the id "number_7".
void BalloonPopQuiz::onSolutionSpriteClicked(Node* node) {
    const std::string sound = resourceLoader->getAudio(currentSet->customKey1);
    const std::string& theme = currentSet->customKey3;
    if (theme == "bubble") {
        burstSprite(node, sound, currentSet->customKey2);
    } else if (theme == "balloon") {
        AttributeSpriteSchema* schema = getSchema(node);
        const std::string value = schema ? TapCatch::sourceParam(schema->imageUri, currentSet->type) : std::string();
        showSparkle(node);
        burstPotpourriSprite(node, sound, currentSet->customKey2);
        Services::AudioManager::getInstance()->playAudioFromId(Utilities::format("{0}_{1}", currentSet->type, value));
    } else if (theme == "ufo" || theme == "spaceship") {
        flyAway(node, sound);
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void BalloonPopQuiz::flyAway(Node* craft, const std::string& sound) {
    Services::AudioManager::getInstance()->playEffect(sound, false);
    // The craft leaves with whoever rides in it: a cow or an astronaut left behind in the air
    // reads as thrown out of it. It stops floating and rises out over the top of the window.
    craft->stopAllActions();
    // The window's top is converted into the parent's space, where the craft's position and
    // bounding box are measured too. Adding the full height of the craft takes its lower edge past
    // the top as well.
    const Vec2 top = getQuizAreaOrigin() + Vec2(0, getQuizAreaSize().height);
    const Vec2 out(craft->getPositionX(),
                   craft->getParent()->convertToNodeSpace(top).y + craft->getBoundingBox().size.height);
    // The speed is 600 points a second, so a climb of 600 takes 1 s; a climb of 90 would take 0.15
    // s and is held at 0.3 s so that it can still be seen.
    const float seconds = std::max(0.3f, (out.y - craft->getPositionY()) / 600.0f);
    craft->runAction(Sequence::create(MoveTo::create(seconds, out), Hide::create(), nullptr));
}

// Frame 2 stands between all the others, so the cow passes through it on each change, also when
// the loop starts again.
void BalloonPopQuiz::animateCow(Node* cow) {
    std::vector<std::string> frames;
    for (int i : {1, 2, 3, 2, 4, 2})
        frames.push_back(Utilities::format("common/scenes/scene162/rws162_cow_frame_{0}.png", Utilities::itos(i)));
    cow->runAction(RepeatForever::create(TapCatch::frameAnimate(frames, 1.0f, true)));
}

void BalloonPopQuiz::animateGnome(Node* gnome) {
    // Each gnome starts at a random frame and wraps round: from 20 the order is 20, 21, 0, 1 and
    // on to 19. Several gnomes on show thus seldom move in step.
    const int start = Utilities::getRandomNumberWithinRange(0, 22);
    std::vector<std::string> frames;
    for (int i = 0; i < 22; ++i)
        frames.push_back(Utilities::format("common/scenes/scene205/animation_sequence/gnome_animation_{0}.png",
                                           Utilities::itos((i + start) % 22)));
    gnome->runAction(RepeatForever::create(TapCatch::frameAnimate(frames, 0.042f, false)));
    // The astronaut looks out of the window upright, bobbing a little as if weightless.
    auto* up = MoveBy::create(1.2f, Vec2(0, 3.0f));
    auto* down = MoveBy::create(1.2f, Vec2(0, -3.0f));
    // Runs beside the frame animation, as one changes the picture and the other the position. The
    // two moves are relative and cancel out, so the gnome does not wander from its place.
    gnome->runAction(RepeatForever::create(Sequence::create(up, down, nullptr)));
}

void BalloonPopQuiz::twinkleStar(Node* star) {
    // The division is done in whole numbers before the cast, so fading out takes 2, 3, 4 or 5 s
    // and fading in 1, 2 or 3 s. Both are drawn once, and the star keeps that rhythm.
    const float out = static_cast<float>(Utilities::getRandomNumberWithinRange(20, 60) / 10);
    const float in = static_cast<float>(Utilities::getRandomNumberWithinRange(10, 40) / 10);
    // Place and size change between the two fades, while the star is invisible, so it never jumps
    // in sight.
    star->runAction(RepeatForever::create(Sequence::create(FadeOut::create(out), CallFuncN::create(&repositionStar),
                                                           CallFuncN::create(&rescaleStar), FadeIn::create(in), nullptr)));
}

void BalloonPopQuiz::repositionStar(Node* star) { star->setPosition(randomStarPlace()); }

// The same range as in createStarSchema, so a star stays within the sizes it could start with.
void BalloonPopQuiz::rescaleStar(Node* star) { star->setScale(Utilities::getRandomNumberWithinRange(4, 8) / 10.0f); }

}  // namespace Quiz
}  // namespace QvApp
