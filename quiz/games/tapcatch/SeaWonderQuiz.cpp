/*
 * Runs a round in which copies of one randomly picked animal wait to be tapped in a drawn scene.
 * getData picks the animal, splits the scene's objects into decorations and animal slots and turns
 * both into sprite schemas; loadView builds the sprites and starts waves and blinking. When
 * touches end, overlapping animals are first reduced to one per touch, then the base class handles
 * the taps, and a tapped animal swims to the wall before the base solution handling runs. The
 * scene prefix ties the steps together: marker, bubble, wave and wall ids are all built from it.
 */
#include "games/tapcatch/SeaWonderQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "platform/Image.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const WaveLayer = "{0}_wave_layer_{1}";
const char* const SlotMarker = "{0}_object";
const char* const HomeWall = "{0}_home_outer_wall";
const char* const Bubble = "{0}_bubble";
const char* const BugColourSet = "bug_color";
const char* const BugPrefix = "rws163";
const char* const AnimalSelector = "seaAnimal";
}  // namespace

using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;

namespace {

// Whether the animal's picture, not the clear margin around it, lies under the point (window space).
bool pictureUnder(AttributeQuizBaseSprite* animal, const Vec2& point) {
    // A point outside the content box misses at once; inside it, the opacity of the matching image
    // pixel decides.
    const Vec2 p = animal->convertToNodeSpace(point);
    const cocos2d::Size size = animal->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return false;
    cocos2d::Image* image = animal->getSourceImage();
    // Without an alpha channel or pixel data there is nothing to look up, so the whole box counts
    // as picture.
    if (!image || !image->hasAlpha() || !image->getData()) return true;
    const int w = image->getWidth(), h = image->getHeight();
    // Points are scaled to pixels: x 30 on a sprite 100 wide with a 200 pixel image gives column
    // 60, or 199 - 60 = 139 when the sprite is flipped. The min keeps rounding from running past
    // the last column.
    int x = std::min(w - 1, static_cast<int>(p.x * w / size.width));
    // Node space counts y from the bottom while image rows count from the top, hence the
    // subtraction.
    const int y = std::min(h - 1, static_cast<int>((size.height - p.y) * h / size.height));
    if (animal->isFlippedX()) x = w - 1 - x;
    // The lookup takes four bytes per pixel with alpha last; an alpha below 50 of 255 counts as
    // clear margin.
    return image->getData()[(static_cast<size_t>(y) * w + x) * 4 + 3] >= 50;
}

// Whether `a` is drawn over `b`, two children of one parent.
bool drawnOver(const cocos2d::Node* a, const cocos2d::Node* b) {
    // Siblings draw by z order first; at equal z the one that arrived later is drawn on top.
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

}  // namespace

SeaWonderQuiz* SeaWonderQuiz::create() { return createQuizLayer<SeaWonderQuiz>(); }

Schema::AttributeQuizSchema* SeaWonderQuiz::getData() {
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    // For this one set the scene's object ids start with a fixed prefix instead of the set's id.
    scenePrefix = currentSet->id == BugColourSet ? std::string(BugPrefix) : currentSet->id;
    auto* animals = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->customKey1);
    if (!animals || animals->objects.empty()) {
        cocos2d::log("%s: set \"%s\" has no animals; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }
    const int r = Utilities::getRandomNumberWithinRange(0, static_cast<int>(animals->objects.size()));
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    auto* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(currentSet->objectSrc);
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names no scene \"%s\"; the quiz is skipped", ClassName, currentSet->id.c_str(),
                     currentSet->objectSrc.c_str());
        return nullptr;
    }
    // The animals swim home to the scene's wall: without one the round cannot be played.
    const std::string wall = Utilities::format(HomeWall, scenePrefix);
    // This check, like those before it, comes before the question schema is created, so a skipped
    // round has none to clean up.
    bool hasWall = false;
    for (auto* object : scene->objects) hasWall = hasWall || object->id == wall;
    if (!hasWall) {
        cocos2d::log("%s: scene \"%s\" has no %s; the quiz is skipped", ClassName, currentSet->objectSrc.c_str(),
                     wall.c_str());
        return nullptr;
    }
    Schema::RealWorldObjectSchema* answer = animals->objects[static_cast<size_t>(r)];
    answerAudioId = answer->audioId;
    answerImage = answer->imagePath;
    waveLayerCount = 4;

    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;
    // The question is the answer's own audio.
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema->questionAudio = loader->getAudio(loader->format(answerAudioId, std::string()));
    // The scene pass must come first: it collects the slots that placeSeaAnimals then fills.
    createSceneSpriteSchemas(scene);
    placeSeaAnimals();
    return quizSchema;
}

void SeaWonderQuiz::createSceneSpriteSchemas(Schema::RealWorldSceneSchema* scene) {
    const std::string marker = Utilities::format(SlotMarker, scenePrefix);
    const std::string bubble = Utilities::format(Bubble, scenePrefix);
    for (auto* object : scene->objects) {
        if (object->id == marker) {
            // A marker is not drawn; it only gives an animal its place and z order. Slots are
            // keyed by position, so of two markers at the same point only the first counts.
            animalSlots.emplace(object->position, object->zIndex);
            continue;
        }
        auto* schema = createStaticSpriteSchema(object->imagePath, object->position);
        // The object's id becomes the sprite's selector, which is how loadView finds the waves and
        // swimHome finds the wall.
        schema->selector = object->id;
        schema->zOrder = object->zIndex;
        schema->scale = object->scale;
        if (object->id == bubble) schema->idleEffect = 3;
        quizSchema->spriteSchemas.push_back(schema);
    }
}

void SeaWonderQuiz::placeSeaAnimals() {
    const cocos2d::Size fit = Utilities::getSpriteDimensions(answerImage);
    // An animal swims across the whole width: a slot the scene puts lower than the top of the
    // buttons' corners (the scene is drawn for the widest window) is raised above them.
    const float lowest = Utilities::getVisibleOrigin().y + buttonCornerSize().height + fit.height / 2;
    for (const auto& [slot, z] : animalSlots) {
        // With a visible origin at y 0, corners 80 high and an animal 100 high, the lowest centre
        // is 130: a slot at y 60 is raised to 130, one at y 200 stays.
        const Vec2 position(slot.x, std::max(slot.y, lowest));
        auto* schema = createClickableSpriteSchema(answerImage, position, fit);
        schema->raisesWhileDragging = false;
        schema->isDraggable = true;
        schema->horizontalMotionType = 0;
        schema->idleEffect = 0;
        schema->isHole = false;
        schema->zOrder = z;
        schema->isSolution = true;
        // All animals share this selector, and both the blinking and the choice between
        // overlapping animals look them up by it.
        schema->selector = AnimalSelector;
        quizSchema->spriteSchemas.push_back(schema);
    }
}

void SeaWonderQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // Wave layers are numbered from 1, and a number the scene does not have is passed over. The
    // number also goes into the effect, so it differs from layer to layer.
    for (int i = 1; i <= waveLayerCount; ++i) {
        if (auto* wave = DomUtils::querySelector(this, Utilities::format(WaveLayer, scenePrefix, i)))
            Common::DomEffects::upDownEffect(wave, static_cast<float>(i), 4);
    }
    // "crab.png" becomes "crab_blink{0}" and then "crab_blink.png", so the blink picture must sit
    // beside the animal's own under that name.
    const std::string blink = Utilities::format(Utilities::strReplace(answerImage, ".png", "_blink{0}"), ".png");
    for (auto* animal : DomUtils::querySelectorAll(this, AnimalSelector)) {
        // A cocos2d action runs on one target, so a new animation is made for every animal.
        if (auto* animate = Utilities::createAnimateFromFrameList({answerImage, blink}, 0.6f, 1, true))
            animal->runAction(cocos2d::RepeatForever::create(animate));
    }
}

void SeaWonderQuiz::onTouchesEndedCustom(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
    // Surplus touched flags have to be cleared before the base class deals with the taps,
    // otherwise one finger could send several overlapping animals home.
    keepOneAnimalPerTouch(touches);
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

void SeaWonderQuiz::keepOneAnimalPerTouch(const std::vector<cocos2d::Touch*>& touches) {
    std::vector<AttributeQuizBaseSprite*> touched;
    for (auto* node : DomUtils::querySelectorAll(this, AnimalSelector)) {
        auto* animal = dynamic_cast<AttributeQuizBaseSprite*>(node);
        if (animal && animal->touched) touched.push_back(animal);
    }
    // With fewer than two animals touched there is nothing to choose between.
    if (touched.size() < 2) return;
    std::vector<AttributeQuizBaseSprite*> kept;
    for (cocos2d::Touch* touch : touches) {
        const Vec2 at = touch->getLocation();
        AttributeQuizBaseSprite* best = nullptr;
        bool bestShows = false;
        for (auto* animal : touched) {
            if (!DomUtils::getWorldBoundingBox(animal).containsPoint(at)) continue;
            const bool shows = pictureUnder(animal, at);
            // A visible picture under the finger beats a clear margin, even one drawn in front;
            // only between equals does the front animal win. If the front one shows just its
            // margin there and the one behind shows its body, the one behind is kept.
            if (!best || (shows && !bestShows) || (shows == bestShows && drawnOver(animal, best))) {
                best = animal;
                bestShows = shows;
            }
        }
        if (best) kept.push_back(best);
    }
    // An animal no touch of this gesture ends on (it was carried off under the finger) keeps its tap.
    for (auto* animal : touched) {
        bool reached = false;
        for (cocos2d::Touch* touch : touches)
            reached = reached || DomUtils::getWorldBoundingBox(animal).containsPoint(touch->getLocation());
        // An animal loses its tap only if some touch ends on its box and no touch chose it. With
        // two fingers, winning under one is enough.
        if (reached && std::find(kept.begin(), kept.end(), animal) == kept.end()) animal->touched = false;
    }
}

void SeaWonderQuiz::onSolutionSpriteClicked(cocos2d::Node* animal) {
    // The name is heard at the tap itself, while the base solution handling waits until the swim
    // is over.
    playAudioById(answerAudioId);
    swimHome(animal);
}

void SeaWonderQuiz::swimHome(cocos2d::Node* animal) {
    auto* wall = DomUtils::querySelector(this, Utilities::format(HomeWall, scenePrefix));
    // Should the wall not be found, the animal stays where it is and then sinks from there.
    const Vec2 home = wall ? wall->getPosition() : animal->getPosition();
    // On its way home it takes no more taps and no longer drifts: it goes straight to the wall. The
    // other animals stay tappable all the while.
    if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(animal)) sprite->clickable = false;
    // The animals are drawn facing right, the way they drift: one whose home lies to its left turns
    // round first, so it swims home head first.
    if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(animal)) sprite->setFlippedX(home.x < animal->getPositionX());
    animal->setLocalZOrder(150);
    // The base handling comes 0.7 + 0.5 + 0.4 = 1.6 seconds after the tap, so even the last animal
    // finishes its swim first.
    animal->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.7f, home), cocos2d::MoveTo::create(0.5f, Vec2(home.x, home.y - 100)),
        cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([this, animal] { callBaseOnSolutionSpriteClicked(this, animal); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
