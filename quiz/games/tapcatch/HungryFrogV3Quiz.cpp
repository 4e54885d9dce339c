/*
 * Runs a round in which the frog catches coloured targets, all of them right, and takes on each
 * one's colour, while the pond around it reacts to touches. getData builds the targets and the
 * clouds as schemas; loadView tints the frog, hides the scene's own clouds and swaps still
 * creatures for touchable ones. The end of a touch is first narrowed to a single target, and each
 * catch then runs between a pause and a resume of attribute processing. When the quiz is done, the
 * tadpoles are set moving and completion is passed on after a delay.
 */
#include "games/tapcatch/HungryFrogV3Quiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/FrogCatch.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/SceneMotion.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// Clouds and creatures are read from this fixed scene, while the selectors of body and tongue
// follow the number taken from the set's bgImg. The rws190 ids below go with it, so moving to
// another scene means changing both.
const char* const kScene = "RealWorldScene_190";
// Filled with scene number and creature id: 190 and rws190_lotus_1 give
// common/scenes/scene190/rws190_lotus_1.png. It closes each creature animation, after the changed
// picture.
const char* const kOwnPicture = "common/scenes/scene{0}/{1}.png";

// A scene node (not a quiz sprite) with that selector, drawn by the background.
Node* sceneNodeOf(Node* layer, const std::string& id) {
    // The type tests are needed because a touchable creature carries the same selector as the
    // picture it replaces. Without them the search could return the replacement. Callers must
    // expect null when nothing else matches.
    for (Node* node : DomUtils::querySelectorAll(layer, id))
        if (!dynamic_cast<AttributeQuizBaseSprite*>(node) && !dynamic_cast<Controls::TouchableSprite*>(node)) return node;
    return nullptr;
}

}  // namespace

HungryFrogV3Quiz* HungryFrogV3Quiz::create() { return createQuizLayer<HungryFrogV3Quiz>(); }

AttributeQuizSchema* HungryFrogV3Quiz::getData() {
    const int repeat = Utilities::getRandomNumberWithinRange(1, 4);
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    // Read before layoutBugGrid, which puts it into the selectors of the frog's body and tongue.
    sceneNumber = TapCatch::sceneNumberOf(currentSet->bgImg);
    layoutBugGrid();
    const std::vector<RealWorldObjectSchema*> list = TapCatch::repeatedShuffled(objects, repeat);
    // A short repeated list shows as many targets as it holds.
    const std::string value = TapCatch::answerValue(list, bugCount, currentSet->customKey1);
    createQuizSchema(value);
    // From here to release the schema has an owner, so it is freed if adding targets or clouds
    // throws.
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    createBugSpriteSchemas(list);
    return owned.release();
}

bool HungryFrogV3Quiz::layoutBugGrid() {
    bugCount = 6;
    frogBodySelector = Utilities::format("rws{0}_frog_body", sceneNumber);
    frogTongueSelector = Utilities::format("rws{0}_frog_tongue_1", sceneNumber);
    frogColorCode = currentSet->customKey2;
    // 6 targets leave no remainder, hence one row of six columns; a count such as 8 would give two
    // rows.
    const int rows = bugCount % 6 == 0 ? 1 : 2;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The grid is wider than the quiz area and begins left of it: with a width of 1000 it runs
    // from o.x - 200 to o.x + 1000. With a height of 400 it is 120 high and lies between o.y + 230
    // and o.y + 350.
    gridRect = Rect(o.x - 0.2f * a.width, o.y + a.height - 0.3f * a.height - 50, 1.2f * a.width, 0.3f * a.height);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind7, rows, 6);
    return true;
}

void HungryFrogV3Quiz::createQuizSchema(const std::string& value) {
    quizSchema = new AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText =
        resourceLoader->format(resourceLoader->getLocString(currentSet->question), resourceLoader->getLocString(value));
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->questionAudio = resourceLoader->getAudio(resourceLoader->format(currentSet->bgMusic, value));
}

void HungryFrogV3Quiz::createBugSpriteSchemas(const std::vector<RealWorldObjectSchema*>& list) {
    // Whichever is smallest ends the loop: 4 entries in the list give 4 targets, although the grid
    // is laid out for 6.
    for (size_t i = 0; i < static_cast<size_t>(bugCount) && i < list.size() && i < gridLocations->locations.size(); ++i) {
        AttributeSpriteSchema* r = TapCatch::createBugSpriteSchema(list[i], gridLocations->locations[i]);
        // Far above the clouds, which get -1, so a cloud is not drawn over a target when both
        // stand in the same parent.
        r->zOrder = 501;
        r->isSolution = true;
        r->selector = "frog_bug";
        quizSchema->spriteSchemas.push_back(r);
    }
    // A missing scene or cloud is no error: getSceneObject then gives null and the round goes on
    // without that cloud.
    Schema::RealWorldSceneSchema* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(kScene);
    for (const char* id : {"rws190_cloud_1", "rws190_cloud_2", "rws190_cloud_3"})
        if (Schema::RealWorldSceneObjectSchema* cloud = getSceneObject(scene, id))
            quizSchema->spriteSchemas.push_back(createCloudSpriteSchema(cloud->imagePath, cloud->position));
}

// Accepts a null scene and answers null, so callers need to test just the result.
Schema::RealWorldSceneObjectSchema* HungryFrogV3Quiz::getSceneObject(Schema::RealWorldSceneSchema* scene, const std::string& id) {
    if (!scene) return nullptr;
    return RealWorld::RealWorldSceneStore::getInstance()->getSceneObjectById(scene->objects, id);
}

// Unlike the targets, a cloud is not marked as a solution here, though it can be clicked.
AttributeSpriteSchema* HungryFrogV3Quiz::createCloudSpriteSchema(const std::string& image, const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->isClickable = true;
    r->raisesWhileDragging = false;
    r->isSilent = true;
    r->horizontalMotionType = 0;
    r->zOrder = -1;
    r->selector = "pond_cloud";
    return r;
}

void HungryFrogV3Quiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    frogBody = DomUtils::querySelector(this, frogBodySelector);
    // The tongue starts at the frog's body: a scene without one cannot be played.
    if (!frogBody) TapCatch::skipQuestion(currentSet, "no \"" + frogBodySelector + "\" in \"" + currentSet->bgImg + "\"");
    frogBody->setColor(Utilities::parseHexColor(frogColorCode));
    // The leg is optional, unlike the body. Where it exists it must get the same colour, here and
    // in animateFrog, or the frog would end up in two colours.
    frogLeg = DomUtils::querySelector(this, "rws190_frog_leg");
    if (frogLeg) frogLeg->setColor(Utilities::parseHexColor(frogColorCode));
    // The drifting clouds stand in for the scene's own.
    for (const char* id : {"rws190_cloud_1", "rws190_cloud_2", "rws190_cloud_3"})
        if (Node* still = sceneNodeOf(this, id)) still->setVisible(false);
    createPondCreatures();
    animateGrassShadow();
}

// Replaces each still creature by a sprite that answers touches. An id missing from the scene data
// is passed over, and its still picture stays as it was.
void HungryFrogV3Quiz::createPondCreatures() {
    pondCreatureIds = {"rws190_lotus_1", "rws190_lotus_3", "rws190_tadpole_1", "rws190_tadpole_3"};
    Schema::RealWorldSceneSchema* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(kScene);
    for (const std::string& id : pondCreatureIds) {
        Schema::RealWorldSceneObjectSchema* object = getSceneObject(scene, id);
        if (!object) continue;
        // The callback holds its own copy of id, so it does not depend on pondCreatureIds staying
        // unchanged.
        auto* creature = Controls::TouchableSprite::create(
            [this, id](Ref*, ui::Widget::TouchEventType) { onPondCreatureTouched(id); }, false, Controls::SpriteTouchEffect::None);
        if (!creature) continue;
        creature->setTexture(object->imagePath);
        // It takes the place of the scene's own picture of the creature.
        Vec2 place = object->position;
        // The place is read before the picture leaves its parent, since it is converted to the
        // layer's coordinates through that parent. The picture is removed, not hidden, so that
        // later lookups by this id reach the touchable sprite. Without a picture the position from
        // the scene data is used.
        if (Node* still = sceneNodeOf(this, id)) {
            place = TapCatch::positionOnLayer(still, this);
            still->removeFromParentAndCleanup(true);
        }
        creature->setPosition(place);
        creature->setLocalZOrder(object->zIndex);
        // onPondCreatureTouched and celebrateAndComplete find the creature again by this selector.
        DomUtils::setSelector(creature, id);
        addChild(creature, object->zIndex);
    }
}

// Picks the changed picture and its timing by id: lotuses use 1.0, tadpoles 0.3. An id outside the
// four does nothing, so a new creature needs a branch here as well as an entry in pondCreatureIds.
void HungryFrogV3Quiz::onPondCreatureTouched(const std::string& id) {
    Node* node = DomUtils::querySelector(this, id);
    if (!node) return;
    std::string first;
    float delay = 1.0f;
    if (id == "rws190_lotus_1") {
        first = "common/scenes/scene{0}/rws{1}_lotus_2.png";
    } else if (id == "rws190_lotus_3") {
        first = "common/scenes/scene{0}/rws{1}_lotus_4.png";
    } else if (id == "rws190_tadpole_1") {
        first = "common/scenes/scene{0}/rws{1}_tadpole_2.png";
        delay = 0.3f;
    } else if (id == "rws190_tadpole_3") {
        first = "common/scenes/scene{0}/rws{1}_tadpole_4.png";
        delay = 0.3f;
    } else {
        return;
    }
    // Shows the changed picture and then the creature's own: rws190_lotus_1 goes to lotus_2 and
    // back to lotus_1.
    node->runAction(TapCatch::frameAnimate({Utilities::format(first, sceneNumber, sceneNumber),
                                            Utilities::format(kOwnPicture, sceneNumber, id)},
                                           delay, false));
}

void HungryFrogV3Quiz::animateGrassShadow() {
    // One round takes 2.5 seconds: 1 to fade out, 0.5 hidden, 1 to fade in. A scene without the
    // shadow is left as it is.
    if (Node* shadow = DomUtils::querySelector(this, "rws190_grass_water_shadow"))
        shadow->runAction(RepeatForever::create(
            Sequence::create(FadeOut::create(1.0f), DelayTime::create(0.5f), FadeIn::create(1.0f), nullptr)));
}

// Clears the touched flag on all but one of the pending targets before the base class handles the
// touch, so a tap on overlapping targets counts as one catch.
void HungryFrogV3Quiz::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    // The targets drift at their own speeds and pass over one another; the frog eats one a tap.
    AttributeQuizBaseSprite* top = nullptr;
    for (Node* node : pendingSolutions) {
        auto* target = dynamic_cast<AttributeQuizBaseSprite*>(node);
        if (!target || !target->touched) continue;
        // Among siblings the one drawn on top wins: higher z order first, then later arrival. If
        // A, B and C share a z order and arrived 10th, 12th and 11th, B displaces A and C is
        // cleared. Under different parents these numbers cannot be compared, and the later entry
        // in the list wins.
        if (top && target->getParent() == top->getParent()) {
            const bool above = target->getLocalZOrder() != top->getLocalZOrder()
                                   ? target->getLocalZOrder() > top->getLocalZOrder()
                                   : target->getOrderOfArrival() > top->getOrderOfArrival();
            if (!above) {
                target->touched = false;
                continue;
            }
        }
        if (top) top->touched = false;
        top = target;
    }
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

// The pause here is ended by the last callback in catchBug. The colour code must be stored before
// that call, because the frog is tinted during it.
void HungryFrogV3Quiz::onSolutionSpriteClicked(Node* target) {
    pauseAttributeProcessing();
    AttributeSpriteSchema* schema = getSchema(target);
    const std::string colour = Common::Url(schema ? schema->imageUri : std::string()).getParam("color");
    frogColorCode = Controls::ColorPicker::getInstance()->getColorCode(colour);
    Services::AudioManager::getInstance()->playAudioFromId(Utilities::format("color_{0}", colour));
    catchBug(target);
}

void HungryFrogV3Quiz::catchBug(Node* target) {
    target->setLocalZOrder(20000);
    Services::AudioManager::getInstance()->playAudioFromId("effect_water_drop");
    // The body stands inside the scene drawing: its place on the layer is converted through it.
    const Vec2 from = TapCatch::positionOnLayer(frogBody, this);
    // The tongue starts 5 above the body's position and ends at the target's position when tapped.
    tongue = TapCatch::drawTongue(Vec2(from.x, from.y + 5), target->getPosition());
    addChild(tongue, 20000);
    Node* body = DomUtils::getChildByTagRecursive(target, Common::PotpourriSprite::kBuiltChildTag);
    if (!body) body = target;
    // The order matters: onBugEaten hands the target to the base class while processing is still
    // paused, and the resume follows. Both wait for the 0.2 seconds of fade and delay on body.
    body->runAction(Sequence::create(FadeOut::create(0.1f), DelayTime::create(0.1f),
                                     CallFunc::create([this, target]() { onBugEaten(target); }),
                                     CallFunc::create([this]() { resumeAttributeProcessing(); }), nullptr));
    animateFrog();
}

// frogTongue is a picture in the scene, not the line held in tongue. Body and leg are tinted
// before the test for it, so the colour changes even when the scene has no such picture.
void HungryFrogV3Quiz::animateFrog() {
    frogTongue = DomUtils::querySelector(this, frogTongueSelector);
    const Color3B tint = Utilities::parseHexColor(frogColorCode);
    if (frogBody) frogBody->setColor(tint);
    if (frogLeg) frogLeg->setColor(tint);
    if (!frogTongue) return;
    std::vector<std::string> frames;
    // Swaps between two pictures and closes on frame 1, the one frogTongueSelector names.
    for (int i : {1, 2, 1, 2, 1})
        frames.push_back(
            TapCatch::sceneFrame("common/scenes/scene{0}/rws{1}_frog_tongue_{0}.png", sceneNumber, Utilities::itos(i)));
    frogTongue->runAction(TapCatch::frameAnimate(frames, 0.25f, true));
}

void HungryFrogV3Quiz::onBugEaten(Node* target) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_frog_ribbet");
    // Goes by selector and tolerates a tongue that is already gone; the field is reset in both
    // cases.
    if (Node* drawn = DomUtils::querySelector(this, "frog_tongue")) drawn->removeFromParentAndCleanup(true);
    tongue = nullptr;
    AttributeBasedQuizLayer::onSolutionSpriteClicked(target);
}

// Completion does not go to the base class at once; celebrateAndComplete passes it on when its
// delay is over.
void HungryFrogV3Quiz::onQuizProcessingComplete() { celebrateAndComplete(); }

void HungryFrogV3Quiz::celebrateAndComplete() {
    // Touches go off first, so that no tap starts a new animation during the wait.
    disableTouches();
    float d = 1.0f;
    const struct {
        const char* id;
        const char* frame;
    } tadpoles[] = {{"rws190_tadpole_1", "common/scenes/scene{0}/rws{1}_tadpole_2.png"},
                    {"rws190_tadpole_3", "common/scenes/scene{0}/rws{1}_tadpole_4.png"}};
    for (const auto& t : tadpoles) {
        Node* tadpole = DomUtils::querySelector(this, t.id);
        if (!tadpole) continue;
        // Each tadpole needs its own action. The 20 repeats do not hold up completion, which
        // depends on d alone.
        tadpole->runAction(Repeat::create(TapCatch::frameAnimate({Utilities::format(t.frame, sceneNumber, sceneNumber),
                                                                  Utilities::format(kOwnPicture, sceneNumber, t.id)},
                                                                 0.3f, false),
                                          20));
        // Just the tadpoles found lengthen the wait: none gives 1.0 second, one 1.5 and both 2.0.
        d += 0.5f;
    }
    // Runs on the layer itself, so completion still comes when the scene has no tadpoles.
    runAction(Sequence::create(DelayTime::create(d), CallFunc::create([this]() { callBaseQuizProcessingComplete(this); }),
                               nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
