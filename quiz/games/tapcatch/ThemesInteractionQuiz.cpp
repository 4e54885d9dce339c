/*
 * Turns a set's background scene into a tap game and keeps its state from tap to tap. getData
 * opens the set, draws the light variant, starts the next carol and builds the sprite records;
 * loadView then places the sprites and lists those still to tap. A tap on an answer goes through
 * onSolutionSpriteClicked, which updates that list, the reindeer's eyes, the count and the tapped
 * picture before it calls the base class. The selectors type1 (light) and type2 (cookie), written
 * into the records, decide which change of picture a tap brings.
 */
#include "games/tapcatch/ThemesInteractionQuiz.h"

#include <algorithm>


#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// carolFor wraps at 3, the length of this list, so adding or removing a carol means changing that
// number too.
const char* const Carols[] = {"jingle_bell_piano", "joy_to_the_world", "we_wish_you_a_merry_christmas"};
const char* const CarolPath = "common/music/christmas/{0}.mp3";
const char* const ReindeerEyes = "rws199_reindeer_eyes_1";
const char* const ReindeerEyesImage = "common/scenes/scene199/rws199_reindeer_eyes_{0}.png";
const char* const AwakeCookie = "common/scenes/scene199/rws199_cookie_enable_1.png";
// Each row holds the two tints that one plain light swings between. switchOnLight draws a row with
// the bound 6, which has to follow the number of rows.
const char* const ColourPairs[6][2] = {{"651FFF", "7C4DFF"}, {"FF1744", "FF5252"}, {"00E5FF", "84FFFF"},
                                       {"00E676", "69F0AE"}, {"FFEA00", "FFFF8D"}, {"FF3D00", "FF6E40"}};
// It is raised before it is read, so starting at -1 gives the first play carol 0.
int songCounter = -1;  // shared by every play in the process
// A shape not yet lit stands dim, like a bulb switched off, so the child sees which are left; lit,
// it shows its own colours in full.
const cocos2d::Color3B UnlitShape(180, 180, 180);
const char* const TapHintSelector = "tapHintHand";
}  // namespace

using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;

ThemesInteractionQuiz* ThemesInteractionQuiz::create() { return createQuizLayer<ThemesInteractionQuiz>(); }

// The second remainder keeps a negative play number inside the list: -1 % 3 is -1, plus 3 is 2,
// which picks the last carol. Play 4 gives 1.
std::string ThemesInteractionQuiz::carolFor(int play) { return Carols[((play % 3) + 3) % 3]; }

void ThemesInteractionQuiz::onExit() {
    // The carol belongs to this scene: it stops when the scene goes.
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    AttributeBasedQuizLayer::onExit();
}

// Returns null when the play data has no set, before a carol is used up or a record is made.
// quizSchema and lightVariant must be ready before addSceneSpriteSchemas runs, which appends to
// the one and reads the other.
Schema::AttributeQuizSchema* ThemesInteractionQuiz::getData() {
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->showsQuestionBar = true;
    quizSchema->questionText = loader->format(loader->getLocString(currentSet->question), "Objects");
    quizSchema->questionAudio = loader->getAudio(currentSet->bgMusic);
    spokenCount = 0;
    // One draw serves the whole play, so the plain lights all match. It is kept as text because it
    // is pasted into picture names, here for the unlit picture and again when a light goes on.
    lightVariant = Utilities::itos(Utilities::getRandomNumberWithinRange(1, 4));
    ++songCounter;
    Services::AudioManager::getInstance()->playBackgroundMusicFromFile(
        Utilities::format(CarolPath, carolFor(songCounter)), 1.0f);

    setPanelAdWanted(true);
    setTopBannerAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    addSceneSpriteSchemas();
    return quizSchema;
}

void ThemesInteractionQuiz::addSceneSpriteSchemas() {
    auto* store = RealWorld::RealWorldSceneStore::getInstance();
    // The scene is found by the "id" parameter of the background's URI. Without a scene the
    // failure is only logged, and getData still returns its schema, with no sprites added.
    auto* scene = store->getScene(Common::Url(currentSet->bgImg).getParam("id"));
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names no scene in \"%s\"", ClassName, currentSet->id.c_str(),
                     currentSet->bgImg.c_str());
        return;
    }
    const float x0 = Utilities::getVisibleOrigin().x;
    const float vw = Utilities::getVisibleSize().width;
    // The order of the prefixes puts the records of the lights before those of the cookies.
    for (const char* prefix : {"rws199_light_", "rws199_cookie_disable_"}) {
        for (auto* object : store->getSceneObjectsMatchingId(scene->objects, prefix)) {
            if (object->position.x < x0 || object->position.x > vw + 40) continue;
            quizSchema->spriteSchemas.push_back(createSceneSpriteSchema(object));
        }
    }
}

// The object's solutionMark decides its part: "solution" makes a light, "solution_2" a cookie, and
// anything else gets a record without selector or eye number, so it is shown but not marked as an
// answer here.
Schema::AttributeSpriteSchema* ThemesInteractionQuiz::createSceneSpriteSchema(Schema::RealWorldSceneObjectSchema* object) {
    auto* schema = new Schema::AttributeSpriteSchema();
    Schema::RealWorldObjectSchema* shape = nullptr;
    // Each light draws its shape on its own, so two lights can show the same one. An unknown or
    // empty set leaves shape null, and the light keeps its scene picture.
    if (currentSet->type == "shape" && object->solutionMark == "solution") {
        if (auto* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->customKey3);
            set && !set->objects.empty()) {
            shape = set->objects[static_cast<size_t>(
                Utilities::getRandomNumberWithinRange(0, static_cast<int>(set->objects.size())))];
        }
    }
    if (shape) {
        schema->imageUri = shape->imagePath;
        schema->touchEndAudio = Common::ResourceLoader::getInstance()->getAudio(shape->name);
        schema->object = shape;
        schema->objectId = shape->id;
    } else {
        // The part of the path that equals customKey1 gives way to the variant of this play: with
        // variant 2 it becomes rws199_light_2.
        schema->imageUri = Utilities::strReplace(object->imagePath, currentSet->customKey1,
                                                 Utilities::format("rws199_light_{0}", lightVariant));
        schema->objectId = object->id;
    }
    schema->position = object->position;
    // The cast drops the fraction, so 12.7 degrees becomes 12.
    schema->rotation = static_cast<int>(object->rotation);
    schema->zOrder = object->zIndex;
    if (object->solutionMark == "solution" || object->solutionMark == "solution_2") {
        schema->isSolution = true;
        schema->selector = object->solutionMark == "solution" ? "type1" : "type2";
        // The reindeer's eyes a tap shows, lights and cookies alike (the first eyes when none is named).
        auto it = object->properties.find("eyeNumber");
        // The number travels as the sprite's tag to showReindeerEyes: "3" leads to
        // rws199_reindeer_eyes_3.png. Text that is no number gives 0.
        schema->tag = it == object->properties.end() ? 0 : std::atoi(it->second.c_str());
    }
    return schema;
}

void ThemesInteractionQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // This has to come first: the lookups by selector below need the sprites it places.
    absolutePositionView(quiz);
    if (currentSet->type == "shape")
        for (cocos2d::Node* shape : DomUtils::querySelectorAll(this, "type1")) shape->setColor(UnlitShape);
    Common::DomEffects::showSnowEffect(this);
    // Assigning starts the list afresh, so no sprite of an earlier load stays in it.
    untapped = DomUtils::querySelectorAll(this, "type1");
    const auto cookies = DomUtils::querySelectorAll(this, "type2");
    untapped.insert(untapped.end(), cookies.begin(), cookies.end());
    // The lambda reads the list each time it is asked, so taking a tapped sprite out is enough to
    // move the hint on. Null means there is nothing left to point at.
    tapHint.watch(this, this, TapHintSelector,
                  [this]() -> cocos2d::Node* { return untapped.empty() ? nullptr : untapped.front(); });
}

// The sprite leaves the list early, so the hint cannot choose it again. The base class is called
// last, when eyes, count and picture are already changed, because that call can complete the quiz.
void ThemesInteractionQuiz::onSolutionSpriteClicked(cocos2d::Node* sprite) {
    tapHint.tapped();
    untapped.erase(std::remove(untapped.begin(), untapped.end(), sprite), untapped.end());
    if (untapped.empty()) tapHint.stop();
    showReindeerEyes(sprite->getTag());
    if (currentSet->type == "number") {
        // Raised before use, so the first tap speaks number_1 and the badge below shows the same
        // number.
        ++spokenCount;
        playAudioById(Utilities::format("number_{0}", spokenCount));
    }
    const std::string selector = DomUtils::getSelector(sprite);
    if (selector == "type1") {
        if (currentSet->type == "shape") {
            auto* schema = getSchema(sprite);
            const std::string name = schema && schema->object ? schema->object->name : std::string();
            // Passing "{0}" as the first argument puts that placeholder back, so only {1} is
            // filled now and switchOnLight can fill {0} with a frame number. For a shape named
            // star, a pattern a_{1}_{0} becomes a_star_{0}, and later a_star_3.
            switchOnLight(sprite, Utilities::format(currentSet->customKey2, "{0}", name), true);
        } else {
            switchOnLight(sprite, Utilities::format(currentSet->customKey2, lightVariant), false);
        }
    } else if (selector == "type2") {
        enableCookie(sprite);
        if (currentSet->type == "shape") playAudioById("effect_monkey_laugh");
    }
    // The count is seen as well as heard: the number stays at the foot of what was counted.
    if (currentSet->type == "number")
        TapCatch::showCountBadge(sprite, Vec2(sprite->getContentSize().width / 2, 0), spokenCount, 10);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(sprite);
}

void ThemesInteractionQuiz::onNonSolutionSpriteClicked(cocos2d::Node* sprite) {
    // A wrong tap also tells the hint that the child is active, but the list of untapped sprites
    // stays as it is.
    tapHint.tapped();
    forwardOnNonSolutionSpriteClicked(this, sprite);
}

void ThemesInteractionQuiz::showReindeerEyes(int number) {
    // The node keeps its selector when its texture changes, so the same lookup works for every
    // tap. A scene without the eyes is left alone.
    if (auto* eyes = dynamic_cast<cocos2d::Sprite*>(DomUtils::querySelector(this, ReindeerEyes)))
        eyes->setTexture(Utilities::format(ReindeerEyesImage, number));
}

// The pattern's {0} takes a frame number: "3" is drawn behind the sprite and "1" in front of it,
// while "2" replaces the texture of a plain light. With fromCatalogue the filled pattern is a
// catalogue id, otherwise it is the picture's path itself.
void ThemesInteractionQuiz::switchOnLight(cocos2d::Node* node, const std::string& pattern, bool fromCatalogue) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite) return;
    auto image = [&](const char* frame) {
        const std::string filled = Utilities::format(pattern, frame);
        if (!fromCatalogue) return filled;
        auto* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(filled);
        // An id the catalogue does not know gives an empty path.
        return object ? object->imagePath : std::string();
    };
    if (fromCatalogue) {
        // A shape keeps its own picture and colours: lit, it shows them bright, throbs gently, a glow
        // of its outline blinks behind it and a sparkle shines on it.
        sprite->setColor(cocos2d::Color3B::WHITE);
        const cocos2d::Size size = sprite->getContentSize();
        const float sx = sprite->getScaleX(), sy = sprite->getScaleY();
        // The throb is relative to the sprite's own scale and returns to it, so a sprite at 0.5
        // swings between 0.5 and 0.54. Its two 0.3 s halves match those of the glow, which keeps
        // both in step.
        sprite->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
            cocos2d::ScaleTo::create(0.3f, 1.08f * sx, 1.08f * sy), cocos2d::ScaleTo::create(0.3f, sx, sy), nullptr)));
        if (auto* glow = cocos2d::Sprite::create(image("3"))) {
            const cocos2d::Size g = glow->getContentSize();
            // The larger ratio makes the glow cover the shape both ways, and 1.3 lets it show
            // round the edge. For a 100 x 80 shape and a 50 x 50 glow the ratios are 2 and 1.6, so
            // the scale is 2.6. The test avoids dividing by zero.
            if (g.width > 0 && g.height > 0) glow->setScale(1.3f * std::max(size.width / g.width, size.height / g.height));
            glow->setPosition(size.width / 2, size.height / 2);
            glow->setBlendFunc(cocos2d::BlendFunc::ADDITIVE);  // it brightens the night behind the shape
            glow->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
                cocos2d::FadeTo::create(0.3f, 255), cocos2d::FadeTo::create(0.3f, 90), nullptr)));
            DomUtils::setSelector(glow, "lightGlow");
            sprite->addChild(glow, -1);
        }
        if (auto* sparkle = cocos2d::Sprite::create(image("1"))) {
            // Anchored at its lower-left corner and left at position 0, 0, the sparkle starts at
            // the lower-left corner of the shape.
            sparkle->setAnchorPoint(Vec2(0, 0));
            DomUtils::setSelector(sparkle, "lightGlow");
            sprite->addChild(sparkle, 1);
        }
        return;
    }
    const std::string lit = image("2");
    if (!lit.empty()) sprite->setTexture(lit);
    const auto& pair = ColourPairs[Utilities::getRandomNumberWithinRange(0, 6)];
    const cocos2d::Color3B c1 = Utilities::parseHexColor(pair[0]);
    const cocos2d::Color3B c2 = Utilities::parseHexColor(pair[1]);
    // Set at once, so the light has its first tint before the action runs. The first TintTo then
    // simply holds it for 0.3 s, and later rounds swing between both tints.
    sprite->setColor(c1);
    sprite->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::TintTo::create(0.3f, c1.r, c1.g, c1.b), cocos2d::TintTo::create(0.3f, c2.r, c2.g, c2.b), nullptr)));
    for (auto [frame, z] : {std::pair{"3", -1}, std::pair{"1", 1}}) {
        const std::string path = image(frame);
        // A frame whose path is empty or whose picture does not load is left out, and the light
        // still goes on.
        if (auto* glow = path.empty() ? nullptr : cocos2d::Sprite::create(path)) {
            glow->setAnchorPoint(Vec2(0, 0));
            DomUtils::setSelector(glow, "lightGlow");
            sprite->addChild(glow, z);
        }
    }
}

void ThemesInteractionQuiz::enableCookie(cocos2d::Node* node) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite) return;
    // The texture changes first because the height read below must be that of the new picture.
    sprite->setTexture(AwakeCookie);
    sprite->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Hanging the cookie by its top makes it swing from there, and the lift by half its height
    // keeps it in place. A cookie 80 high with its middle at y 200 moves to 240 and still covers
    // 160 to 240.
    sprite->setPositionY(sprite->getPositionY() + sprite->getContentSize().height / 2);
    Common::DomEffects::pendulamEffect(sprite, 0.75f, 4);
}

}  // namespace Quiz
}  // namespace QvApp
