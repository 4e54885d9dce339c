/*
 * Builds and runs a round in which the child pops either the one balloon asked for or all of them.
 * getData picks and lays out the balloons, marks the right ones, makes the hint picture and adds
 * clouds and a landscape; loadView sets the balloons floating and the landscape sinking. On a
 * right tap the theme of the set decides which effect is shown, and the base handler then takes
 * over. The selector and image source given to each balloon in createBalloonSchema are read again
 * on the tap to find its sound and picture.
 */
#include "games/tapcatch/BalloonPopV2Quiz.h"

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
const char* const kBackdropTemplate = "common/scenes/scene174/{0}.png";
}

BalloonPopV2Quiz* BalloonPopV2Quiz::create() { return createQuizLayer<BalloonPopV2Quiz>(); }

// Gives null when no set could be opened; otherwise the caller receives the finished schema and
// owns it.
AttributeQuizSchema* BalloonPopV2Quiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<Schema::RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    // After the shuffle the first objects of the list are the random choice for this round. The id
    // of the order goes to analytics at the end.
    const std::string permId = shuffleWithPermutationId(objects.begin(), objects.end());

    const bool burstAll = currentSet->customKey4 == "burst_all";
    const int limit = burstAll ? 6 : 8;
    // Starts from the limit, even when the set has fewer objects. In this code the counter only
    // decides which pops send a balloon flying instead of bursting.
    balloonsLeft = limit;
    const int count = std::min(static_cast<int>(objects.size()), limit);
    // Rows of at most four, filled alike (six balloons stand three and three), so that no row
    // looks as if balloons were missing from it.
    const int rows = (count + 3) / 4;
    // Both divisions round up. Eight balloons give 2 rows of 4, five give 2 rows of 3, four give 1
    // row of 4. The test for rows keeps an empty set from dividing by zero.
    const int columns = rows > 0 ? (count + rows - 1) / rows : 4;

    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->showsQuestionBar = true;
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // In full bleed the top strip lies over the area, so its height is taken off. loadView works
    // with the same height; change both together, or the rows and the room to float no longer
    // match.
    const float h = area.height - (_fullBleed ? TopStripHeight : 0.0f);
    // The balloons float in lanes between the button corners, never under home, next or hint, in rows
    // that leave the room they float up through in the window.
    const float corner = buttonCornerSize().width;
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(origin.x + corner, origin.y + TapCatch::kFloatFoot * h), TapCatch::kFloatRows * h, area.width - 2 * corner, Controls::LayoutGrid::Kind7, rows, columns);

    // Drawn from the balloons on show, not from the whole set. A burst-all round draws it too,
    // because the question key below is built from it.
    const int target = Utilities::getRandomNumberWithinRange(0, count);
    std::vector<std::string> bunch;  // the sources of a burst-all round's balloons
    for (int j = 0; j < count && j < static_cast<int>(grid->locations.size()); ++j) {
        AttributeSpriteSchema* balloon = createBalloonSchema(objects[j], grid->locations[j]);
        quiz->spriteSchemas.push_back(balloon);
        if (burstAll) {
            balloon->isSolution = true;
            bunch.push_back(balloon->imageUri);
        } else if (j == target) {
            balloon->isSolution = true;
            auto* hint = new AttributeSpriteSchema();
            // The text is read from the balloon's own image source, so the hint agrees with what
            // the balloon shows, yet it does not give away which balloon it is by its colour.
            hint->imageUri = TapCatch::textOnlySource(TapCatch::balloonText(balloon->imageUri));
            quiz->questionImage = hint;
        }
    }
    if (burstAll) {
        // Every round shows what it asks for in the bubble: here all the balloons, a bunch in the
        // colours of those on show.
        auto* hint = new AttributeSpriteSchema();
        hint->imageUri = TapCatch::balloonBunchSource(bunch);
        quiz->questionImage = hint;
    }

    for (int i = 1; i <= 2; ++i)
        quiz->spriteSchemas.push_back(
            createCloudSchema(Utilities::format("common/scenes/scene174/cloud_{0}.png", Utilities::itos(i))));
    static const char* const kColours[] = {"80deea", "90ded4", "ffab91", "9fa8da"};
    static const char* const kLandscapes[] = {"background_blue_houses", "background_green_trees",
                                              "background_orange_sheep", "background_purple_plants"};
    // One index picks from both tables, so the sky colour and the landscape belong together: keep
    // the two lists in the same order and of the same length, and the bound here equal to it.
    const int c = Utilities::getRandomNumberWithinRange(0, 4);
    backgroundColor = kColours[c];
    quiz->backgroundColor1 = backgroundColor;
    quiz->backgroundColor2 = backgroundColor;
    quiz->spriteSchemas.push_back(createBackdropSchema(Utilities::format(kBackdropTemplate, kLandscapes[c])));

    // The same key chooses the question and goes to analytics.
    const std::string key = currentSet->type + "_" + TapCatch::objectKey(currentSet, objects[target]);
    TapCatch::setBalloonQuestion(quiz.get(), currentSet, key, burstAll);
    setAnalyticsIds(currentSet->objectSrc, key, permId);
    return quiz.release();
}

// The drawn number, 1 to 6, fills the placeholder in the image path. What goes into the selector
// matters later: for shaped balloons it is the object's name, which names the sound and the burst
// picture on a tap; for the others it is "balloon_" and the number, which fills the burst template
// in customKey2.
AttributeSpriteSchema* BalloonPopV2Quiz::createBalloonSchema(Schema::RealWorldObjectSchema* object, const Vec2& location) {
    const std::string n = Utilities::itos(Utilities::getRandomNumberWithinRange(1, 7));
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Utilities::format(object->imagePath, n);
    r->object = object;
    r->position = location;
    r->isDraggable = true;
    r->isHole = false;
    r->zOrder = 20000;
    // The layer floats every balloon (TapCatch::floatInWindow): none moves on its own.
    if (currentSet->customKey2 == "balloon_shaped") {
        r->selector = object->name;
        r->scale = 0.8f;
    } else {
        r->selector = Utilities::format("balloon_{0}", n);
    }
    return r;
}

AttributeSpriteSchema* BalloonPopV2Quiz::createCloudSchema(const std::string& path) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = path;
    // Places each cloud at one of five columns, x 50 to 450 in steps of 100, and at a height from
    // 180 to 270 in steps of 10.
    r->position = Vec2(100.0f * Utilities::getRandomNumberWithinRange(0, 5) + 50.0f,
                       10.0f * Utilities::getRandomNumberWithinRange(0, 10) + 180.0f);
    r->isClickable = true;
    r->isSilent = true;
    r->raisesWhileDragging = false;
    r->verticalMotionType = 6;
    r->zOrder = 1;
    return r;
}

AttributeSpriteSchema* BalloonPopV2Quiz::createBackdropSchema(const std::string& path) {
    float height = 0.0f;
    // Loaded only to measure the image, so that the landscape stands with its lower edge on the
    // bottom of the window: a height of 200 puts the centre 100 above it. The sprite is
    // autoreleased and needs no cleanup. If the image cannot be loaded, the height stays 0.
    if (Sprite* probe = Sprite::create(path)) height = probe->getContentSize().height;
    const Vec2 origin = Utilities::getVisibleOrigin();
    auto* r = new AttributeSpriteSchema();
    r->imageUri = path;
    r->position = Vec2(getQuizAreaSize().width / 2 + origin.x, height / 2 + origin.y);
    // loadView finds the landscape by this name to make it sink.
    r->selector = "movingChrome";
    r->isClickable = false;
    r->isSilent = true;
    r->raisesWhileDragging = false;
    r->zOrder = 1;
    return r;
}

void BalloonPopV2Quiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    TapCatch::floatInWindow(this, TapCatch::kFloatShare * (getQuizAreaSize().height - (_fullBleed ? TopStripHeight : 0.0f)));
    TapCatch::sinkBackdrop(DomUtils::querySelector(this, "movingChrome"));
}

// Plays the effect for the theme "bubble" or "balloon"; with another theme only the base handler
// runs. That call comes last, after everything needed has been read from the balloon.
void BalloonPopV2Quiz::onSolutionSpriteClicked(Node* node) {
    const std::string sound = resourceLoader->getAudio(currentSet->customKey1);
    const std::string& theme = currentSet->customKey3;
    auto* audio = Services::AudioManager::getInstance();
    if (theme == "bubble") {
        burstSprite(node, sound, currentSet->customKey2);
    } else if (theme == "balloon") {
        const std::string& type = currentSet->type;
        const bool shaped = currentSet->customKey2 == "balloon_shaped";
        AttributeSpriteSchema* schema = getSchema(node);
        const std::string source = schema ? schema->imageUri : std::string();
        const std::string selector = DomUtils::getSelector(node);
        --balloonsLeft;
        // The counter is lowered before the test. From 6 it goes 5, 4, 3, 2, 1, 0, so the third
        // and the sixth pop fly off; from 8 the second pop is the first to do so.
        if (balloonsLeft % 3 == 0) {
            const std::string value = shaped ? selector : TapCatch::sourceParam(source, type);
            audio->playAudioFromId(Utilities::format("{0}_{1}", type, value));
            flyBalloonAround(node);
        } else if (shaped) {
            node->setOpacity(0);
            showValueBurst(node, node->getPosition(), type, selector);
            audio->playAudioFromId(Utilities::format("{0}_{1}", type, selector));
        } else {
            // customKey2 serves as a template here and is filled with the selector, for example
            // "balloon_3"; the colour comes from the image source.
            burstSpriteWithColor(node, sound, Utilities::format(currentSet->customKey2, selector),
                                 TapCatch::sourceParam(source, "color"));
            audio->playAudioFromId(Utilities::format("{0}_{1}", type, TapCatch::sourceParam(source, type)));
            const std::string number = TapCatch::sourceParam(source, "number");
            // A source with a number shows that number; one without is taken to carry a letter.
            if (!number.empty())
                showValueBurst(node, node->getPosition(), "number", number);
            else
                showValueBurst(node, node->getPosition(), "alphabet", TapCatch::sourceParam(source, "alphabet"));
        }
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// Throws out the popped value as particles. Any kind other than "number" uses the letter pictures.
// The emitter is added to the layer, not to the balloon, so it plays on after the balloon has
// gone; at 70 a second for 0.2 s it sends out about 14 particles and then removes itself.
void BalloonPopV2Quiz::showValueBurst(Node*, const Vec2& position, const std::string& kind, const std::string& value) {
    const std::string image = kind == "number"
                                  ? Utilities::format("common/numbers/number_set17/number_set17_{0}.png", value)
                                  : Utilities::format("common/alphabets/alphabet_set19/alphabet_set19_{0}.png", value);
    auto* flower = ParticleFlower::create();
    if (!flower) return;
    flower->setDuration(0.2f);
    flower->setEmissionRate(70);
    flower->setSpeed(200);
    flower->setScale(0.7f);
    flower->setLife(1.2f);
    flower->setAutoRemoveOnFinish(true);
    // If the picture cannot be loaded, the emitter keeps its built-in texture.
    if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(image)) flower->setTexture(texture);
    flower->setPosition(position);
    addChild(flower, TopZOrder);
}

// Three actions run side by side on the balloon and must last equally long: five jumps of 0.3 s
// make the same 1.5 s as the shrinking and the spinning. If you change the number of jumps or
// their time, adapt the other two, or the balloon vanishes before its last jump or stops while
// still visible.
void BalloonPopV2Quiz::flyBalloonAround(Node* node) {
    const Vec2 origin = Utilities::getVisibleOrigin();
    const Size visible = Utilities::getVisibleSize();
    std::vector<FiniteTimeAction*> jumps;
    for (int i = 0; i < 5; ++i) {
        const Vec2 point(static_cast<float>(Utilities::getRandomNumberWithinRange(static_cast<int>(origin.x),
                                                                                   static_cast<int>(visible.width))),
                         static_cast<float>(Utilities::getRandomNumberWithinRange(static_cast<int>(origin.y),
                                                                                   static_cast<int>(visible.height))));
        jumps.push_back(JumpTo::create(0.3f, point, 70, 1));
    }
    Services::AudioManager::getInstance()->playAudioFromId("effect_balloon_flying_around");
    node->runAction(ScaleTo::create(1.5f, 0));
    // About 277 turns within the 1.5 s, so the balloon appears to whirl.
    node->runAction(RotateBy::create(1.5f, 99999));
    node->runAction(Sequence::create(jumps));
}

}  // namespace Quiz
}  // namespace QvApp
