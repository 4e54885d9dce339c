/*
 * Builds a round in which pictures are dragged onto dark shadows, and plays what follows a right
 * drop. getData picks the set, shuffles a copy of its objects and turns them into sprite records
 * by one of two layouts, chosen by customKey1; loadView shows the records and, for the farm set,
 * adds the tractor scene. A right drop comes in through endSpriteMoveActionToHole and goes on to
 * onSolutionSpriteClicked, which handles sound, reveal and trolley ride. These steps share
 * currentSet, so getData has to run before them. At the end the tractor drives off before the
 * layer's own completion runs.
 */
#include "games/matching/MatchTheShadow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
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

const char* const kOneToOne = "oneToOne";
const char* const kOneToMany = "oneToMany";
const char* const kFarmSet = "fruit_set_2";
const char* const kChristmasSet = "christmas_set_1";
// As customKey4, this value asks for the reveal with three clips, taken from the set named on the
// next line; another non-empty customKey4 is itself the name of the set to reveal from.
const char* const kShowObject = "showObject";
const char* const kAlphabetObjects = "alphabet_object_set6_large";
const char* const kTractorParent = "tractorParent";
const char* const kFarmPicture = "common/scenes/scene191/rws191_{0}.png";
const char* const kTractorFrame = "common/scenes/scene191/rws191_tractor_{0}.png";
// One length for the drive, the turning wheels and the wait before completion, so that the three
// end together.
constexpr float kFinaleSeconds = 5.5f;

Sprite* farmSprite(const std::string& name, const Vec2& position, Node* parent, int z, const std::string& selector) {
    Sprite* sprite = Sprite::create(Utilities::format(kFarmPicture, name));
    if (!sprite) {
        log("MatchTheShadow: no picture for the farm's \"%s\"", name.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    DomUtils::setSelector(sprite, selector);
    parent->addChild(sprite, z);
    return sprite;
}

// The top of the farm's tractor, which stands higher than its trolley, in the layer's points: the
// tractor's node lies 0.21 of the quiz area up and the tractor 0.02 more (see loadTractorScene).
float farmSceneTop(const Vec2& o, const Size& a) {
    Sprite* tractor = Sprite::create(Utilities::format(kFarmPicture, "tractor_1"));
    const float height = tractor ? tractor->getContentSize().height : 0.0f;
    // The origin counts twice because loadTractorScene adds o.y to the parent node and again to
    // the tractor inside it. Half the height is added as the sprite is placed by its centre. With
    // o.y = 10, an area 600 high and a tractor 100 tall the top is 20 + 138 + 50 = 208.
    return 2.0f * o.y + 0.23f * a.height + height / 2;
}

// Where the farm set lays out its pictures and shadows: above the tractor and its trolley, so that
// nothing the child drags or aims at lies over them.
Rect farmArea(const Vec2& o, const Size& a, float margin) {
    const float bottom = farmSceneTop(o, a) + 4.0f;
    // In an area 1000 wide the callers pass a margin of 90, so the pictures run from 45 to 725
    // right of the origin. The top stays 36 below the area's upper edge, and max keeps the height
    // from turning negative when the tractor leaves no room.
    return Rect(o.x + 0.5f * margin, bottom, 0.86f * a.width - 2 * margin, std::max(0.0f, o.y + a.height - 36 - bottom));
}

}  // namespace

MatchTheShadow* MatchTheShadow::create() { return createQuizLayer<MatchTheShadow>(); }

MatchTheShadow::~MatchTheShadow() { log("%s", "QvLog::MatchTheShadow::~MatchTheShadow"); }

bool MatchTheShadow::isFarmSet() const { return currentSet && currentSet->id == kFarmSet; }

// Fills currentSet, which the layouts, the feedback and the finale read. The result is a raw
// pointer whose ownership passes to the caller; null means that no set could be opened.
AttributeQuizSchema* MatchTheShadow::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    choice.sceneSetId = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);

    // The round's own copy of the objects: the cached quiz data keeps its order.
    std::vector<RealWorldObjectSchema*> objects = Matching::catalogueObjects(currentSet, currentSet->objects);
    const std::string permutation = shuffleWithPermutationId(objects.begin(), objects.end());

    std::vector<AttributeSpriteSchema*> schemas;
    std::string word;
    if (currentSet->customKey1 == kOneToOne) {
        schemas = createOneToOneSchemas(objects);
        word = currentSet->customKey2;
    } else if (currentSet->customKey1 == kOneToMany) {
        schemas = createOneToManySchemas(objects);
        word = currentSet->customKey2;
    } else {
        Matching::skipRound(currentSet, "no layout \"" + currentSet->customKey1 + "\"");
    }
    setAnalyticsIds(currentSet->objectSrc, currentSet->customKey1, permutation);

    std::unique_ptr<AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet, word));
    quiz->showsQuestionBar = true;
    // Both record builders fill this attribute with the object's image path, so a picture and the
    // shadow of the same object carry equal values.
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), schemas.begin(), schemas.end());
    return quiz.release();
}

// Returns 2n records for n pairs. With n = 3 the grid has 2 rows of 3 cells: cells 0 to 2 are
// shuffled and take the shadows, cells 3 to 5 take the pictures. A single pair gets one row of two
// cells instead, the picture in the first and its shadow in the second.
std::vector<AttributeSpriteSchema*> MatchTheShadow::createOneToOneSchemas(const std::vector<RealWorldObjectSchema*>& objects) {
    // atoi yields 0 for text with no leading number, so an empty customKey3 is caught by the same
    // test as a zero or negative count.
    const int n = std::atoi(currentSet->customKey3.c_str());
    if (n < 1) Matching::skipRound(currentSet, "\"customKey3\" \"" + currentSet->customKey3 + "\" is not a number of pairs");
    Matching::requireObjects(currentSet, objects.size(), static_cast<size_t>(n), kOneToOne);
    const bool single = n == 1;
    const int rows = single ? 1 : 2;
    const int columns = single ? 2 : n;

    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float m = 0.09f * a.width;
    Rect area(o.x + m, o.y + 40, a.width - 2 * m, a.height - 80);
    if (isFarmSet()) area = farmArea(o, a, m);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(area, Controls::LayoutGrid::Kind6, rows, columns);
    std::vector<Vec2> cells = grid->locations;
    // The shadows take the lower row's cells out of the pictures' order above them: in that order
    // each picture would stand over its own shadow.
    shuffleOutOfOrder(cells.begin(), cells.begin() + n);

    const std::vector<RealWorldObjectSchema*> round(objects.begin(), objects.begin() + n);
    std::vector<AttributeSpriteSchema*> shadows;
    std::vector<AttributeSpriteSchema*> pictures;
    if (single) {
        appendSchemasAtLocations(pictures, round, {cells[0]}, false);
        appendSchemasAtLocations(shadows, round, {cells[1]}, true);
    } else {
        appendSchemasAtLocations(shadows, round, std::vector<Vec2>(cells.begin(), cells.begin() + n), true);
        appendSchemasAtLocations(pictures, round, std::vector<Vec2>(cells.begin() + n, cells.begin() + 2 * n), false);
    }
    shadows.insert(shadows.end(), pictures.begin(), pictures.end());
    return shadows;
}

// The first object gives the picture and the right shadow, the second just the wrong shadow. The
// shadow cells are shuffled, or the right one would stand in the same place in every round.
std::vector<AttributeSpriteSchema*> MatchTheShadow::createOneToManySchemas(const std::vector<RealWorldObjectSchema*>& objects) {
    Matching::requireObjects(currentSet, objects.size(), 2, kOneToMany);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float h = _fullBleed ? a.height - TopStripHeight : a.height;
    // The shadows take the band from 0.12 to 0.52 of h, the picture the one from 0.55 to 0.95. For
    // h = 600 that is 72 to 312 and 330 to 570.
    const Rect strip(o.x + 0.08f * a.width, o.y + 0.12f * h, a.width - 0.16f * a.width, 0.4f * h);
    objectArea = Rect(o.x + 0.08f * a.width, o.y + 0.55f * h, a.width - 0.16f * a.width, 0.4f * h);
    std::vector<Vec2> shadowCells = Controls::LayoutHelper::getLocationsInGrid(strip, Controls::LayoutGrid::Kind6, 1, 2)->locations;
    std::shuffle(shadowCells.begin(), shadowCells.end(), Utilities::getRandomGenerator());
    const Vec2 pictureCell = Controls::LayoutHelper::getLocationsInGrid(objectArea, Controls::LayoutGrid::Kind6, 1, 1)->locations.at(0);

    std::vector<AttributeSpriteSchema*> out;
    appendSchemasAtLocations(out, {objects[0], objects[1]}, shadowCells, true);
    appendSchemasAtLocations(out, {objects[0]}, {pictureCell}, false);
    return out;
}

// Pairs objects with cells by index and stops at the shorter list. The records go behind those
// already in out, so the order of the calls is the order of the records. The farm's fit height is
// 0.45 of its area, so two rows take 0.9 of it.
void MatchTheShadow::appendSchemasAtLocations(std::vector<AttributeSpriteSchema*>& out,
                                              const std::vector<RealWorldObjectSchema*>& objects,
                                              const std::vector<Vec2>& cells, bool shadows) {
    const Size a = getQuizAreaSize();
    for (size_t i = 0; i < objects.size() && i < cells.size(); ++i) {
        AttributeSpriteSchema* r = shadows ? createShadowSchema(objects[i], cells[i]) : createDraggableObjectSchema(objects[i], cells[i]);
        r->selector = shadows ? "shadowHole" : "shadowPicture";
        // two rows of the farm's area: the pictures and their shadows
        if (isFarmSet()) r->fitSize = Size(0.18f * a.width, 0.45f * farmArea(getQuizAreaOrigin(), a, 0.09f * a.width).size.height);
        out.push_back(r);
    }
}

AttributeSpriteSchema* MatchTheShadow::createDraggableObjectSchema(RealWorldObjectSchema* object, const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->object = object;
    r->attributes[HoleKeys::PegHoleHash] = r->imageUri;
    r->attributes[HoleKeys::PegHoleOverlap] = "25";
    r->isDraggable = true;
    r->isHole = false;
    r->position = position;
    r->tapAudioId = object->name;
    r->zOrder = 501;
    r->scale = objectScale;
    r->homePositions.push_back(position);
    return r;
}

// Starts from the picture's record so that both carry the same image and hash, then turns the
// flags round, from something dragged to something dropped on.
AttributeSpriteSchema* MatchTheShadow::createShadowSchema(RealWorldObjectSchema* object, const Vec2& position) {
    AttributeSpriteSchema* r = createDraggableObjectSchema(object, position);
    r->isDraggable = false;
    r->zOrder = 500;
    r->isClickable = false;
    r->isHole = true;
    r->hasShadow = true;
    return r;
}

void MatchTheShadow::loadView(AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    if (isFarmSet()) loadTractorScene();
}

// The trolley, the tractor and its parts hang under one node, so moving that node in the finale
// carries them off together with the pictures on the trolley. The ride and the finale look the
// parts up by the selectors given here.
void MatchTheShadow::loadTractorScene() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    Node* parent = Node::create();
    parent->setContentSize(Size(a.width, a.height / 2));
    parent->setPosition(a.width / 2, o.y + 0.21f * a.height);
    DomUtils::setSelector(parent, kTractorParent);
    Sprite* trolley = farmSprite("trolley", Vec2(objectArea.getMidX() - 0.058f * a.width, objectArea.getMaxY()), parent, 1, "trolley");
    const float trolleyWidth = trolley ? trolley->getContentSize().width : 0.0f;
    Sprite* tractor = farmSprite("tractor_1", Vec2(o.x + 0.4f * trolleyWidth, o.y + 0.02f * a.height), parent, 2, "tractor");
    if (tractor) {
        farmSprite("wheel_back", Vec2(25, 10), tractor, 1, "wheel_back");
        farmSprite("wheel_front", Vec2(110, 10), tractor, 1, "wheel_front");
        farmSprite("smoke", Vec2(125, 95), tractor, 2, "smoke");
    }
    addChild(parent, 10);
}

void MatchTheShadow::onIncorrectSpriteDrop(Node*) { Services::AudioManager::getInstance()->playAudioFromId("effect_card_flip"); }

// The handler is called virtually, so a subclass's version runs. When the sparkle starts, a farm
// picture already hangs under the tractor's node.
void MatchTheShadow::endSpriteMoveActionToHole(Node* node) {
    log("endSpriteMoveActionToHole:s");
    onSolutionSpriteClicked(node);
    showSparkleWithVolume(node, 0.4f);
    log("endSpriteMoveActionToHole:e");
}

void MatchTheShadow::onSolutionSpriteClicked(Node* node) {
    auto* picture = dynamic_cast<AttributeQuizBaseSprite*>(node);
    AttributeSpriteSchema* record = getSchema(node);
    if (picture) {
        picture->done = true;
        picture->clickable = false;
    }
    auto* audio = Services::AudioManager::getInstance();
    if (record && currentSet && currentSet->customKey4 != kShowObject && currentSet->id != kChristmasSet)
        audio->playAudioFromId(record->tapAudioId);
    audio->playAudioFromId("effect_drop");
    // The reveal places its sprite on the layer at the picture's own position, so it comes before
    // the farm branch gives the picture another parent and other coordinates.
    showMatchedObject(node);

    Node* tractorParent = isFarmSet() ? DomUtils::querySelector(this, kTractorParent) : nullptr;
    if (picture && tractorParent) {
        // Read while the picture still has its old parent. Converted into the tractor node's
        // points below, it keeps the picture from jumping on screen.
        const Vec2 world = picture->getParent()->convertToWorldSpace(picture->getPosition());
        // Removal drops the parent's reference, which may be the last one, so the picture is held
        // until the new parent has it. Passing false leaves its running actions alone.
        picture->retain();
        picture->removeFromParentAndCleanup(false);
        // The z order 20000 is also the mark by which rideOnTheTrolley counts the riders.
        tractorParent->addChild(picture, 20000);
        picture->setPosition(tractorParent->convertToNodeSpace(world));
        picture->release();
        for (Node* hole : picture->alternativeHoles) hole->setOpacity(0);
        rideOnTheTrolley(picture, tractorParent);
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// Works in the points of tractorParent, which the picture, the trolley and the tractor share as
// its children. Without a trolley, or with a picture of no size, the picture stays where it was
// dropped.
void MatchTheShadow::rideOnTheTrolley(Node* picture, Node* tractorParent) {
    Node* trolley = DomUtils::querySelector(tractorParent, "trolley");
    if (!trolley) return;
    // The round's pictures share the trolley's bed, in the order they are matched.
    const int places = std::max(1, std::atoi(currentSet->customKey3.c_str()));
    // The new picture already hangs here with the same z order and is left out of the count, so
    // the first rider gets 0.
    int riders = 0;
    for (Node* child : tractorParent->getChildren())
        if (child != picture && child->getLocalZOrder() == 20000) ++riders;
    const Size bed(trolley->getContentSize().width * trolley->getScaleX(), trolley->getContentSize().height * trolley->getScaleY());
    const Size size = picture->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // The trolley's picture shows its bed in its upper part, over tall wheels, and is clear above
    // it: a fruit stands a little into the bed, its foot 0.17 of the picture's height above the
    // picture's centre, and is at most half the picture's height tall.
    // The fruit rides on the part of the bed the tractor in front of it leaves in sight.
    const float left = trolley->getPositionX() - bed.width / 2;
    // With a bed from 100 to 300 and the tractor's left edge at 260, the right end becomes 260.
    // For an edge at 150 it stops at 200, so at least half the bed remains.
    float right = left + bed.width;
    if (Node* tractor = DomUtils::querySelector(tractorParent, "tractor"))
        right = std::max(left + 0.5f * bed.width, std::min(right, tractor->getBoundingBox().getMinX()));
    const float place = (right - left) / places;
    // The smaller ratio fits the picture both into its place and under half the bed's height. A
    // 100 x 100 picture with a place of 50 and a bed 120 high gets 0.95 * min(0.5, 0.6) = 0.475.
    const float scale = 0.95f * std::min(place / size.width, 0.5f * bed.height / size.height);
    // The half centres the picture in its place: with places of 50 the third rider stands at left
    // + 125. The modulo starts again at the left when there are more riders than places.
    const Vec2 at(left + place * (static_cast<float>(riders % places) + 0.5f),
                  trolley->getPositionY() + 0.17f * bed.height + scale * size.height / 2);
    picture->runAction(Spawn::create(MoveTo::create(0.4f, at), ScaleTo::create(0.4f, scale), nullptr));
}

// Looks for an object tied to the matched one's name, by the property "alphabet" in the alphabet
// set or by "name" in the set that customKey4 gives. With an empty customKey4 nothing is revealed.
void MatchTheShadow::showMatchedObject(Node* node) {
    if (!currentSet || currentSet->customKey4.empty()) return;
    auto* picture = dynamic_cast<AttributeQuizBaseSprite*>(node);
    AttributeSpriteSchema* record = getSchema(node);
    if (!picture || !record || !record->object) return;
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    Node* shadow = picture->boundHole;
    const bool showObject = currentSet->customKey4 == kShowObject;
    const std::string setName = showObject ? kAlphabetObjects : currentSet->customKey4;
    Schema::RealWorldTypeSchema* revealSet = store->getSet(setName);
    RealWorldObjectSchema* reveal =
        revealSet ? store->queryObject(revealSet->objects, showObject ? "alphabet" : "name", record->object->name) : nullptr;
    // Gives the reveal time to play: its clips start at 0, 1 and 2 seconds, and its sprite reaches
    // full size after 2.
    if (showObject) setEndOfQuizDelay(3.0f);
    if (!reveal) {
        // Nothing to reveal: the matched picture stays where it landed.
        log("MatchTheShadow: set \"%s\" has no object for \"%s\" to reveal", setName.c_str(), record->object->name.c_str());
        return;
    }
    Sprite* shown = Sprite::create(reveal->imagePath);
    if (!shown) return;
    shown->setPosition(picture->getPosition());
    if (showObject) {
        if (shadow) shadow->setScale(0);
        shown->setScale(0);
        addChild(shown, 100);
        picture->runAction(ScaleTo::create(1.0f, 0));
        // The clips are looked up now and copied into the callbacks, since this vector is gone by
        // the time they run.
        std::vector<std::string> clips;
        for (const std::string& id : {reveal->audioId1, reveal->audioId2, reveal->audioId})
            clips.push_back(resourceLoader->getAudio(id));
        runAction(Sequence::create(CallFunc::create([c = clips[0]] { playEffectFromFile(c); }), DelayTime::create(1.0f),
                                   CallFunc::create([c = clips[1]] { playEffectFromFile(c); }), DelayTime::create(1.0f),
                                   CallFunc::create([c = clips[2]] { playEffectFromFile(c); }), nullptr));
        shown->runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(1.0f, 1.0f), nullptr));
    } else {
        // Here old and new overlap: the matched picture fades in half a second while the new one
        // swells to 1.2, then settles at 1.0 after a full second.
        picture->runAction(FadeOut::create(0.5f));
        if (shadow) shadow->runAction(FadeOut::create(0.5f));
        addChild(shown, 20000);
        shown->runAction(Sequence::create(ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f), nullptr));
    }
}

// Touches go off first, so that nothing can be dragged while the tractor drives. Sets without the
// scene take the same path to completion with a delay of 0.
void MatchTheShadow::onQuizProcessingComplete() {
    disableTouches();
    float delay = 0.0f;
    Node* tractorParent = isFarmSet() ? DomUtils::querySelector(this, kTractorParent) : nullptr;
    if (tractorParent) {
        Services::AudioManager::getInstance()->playAudioFromId("effect_tractor");
        const Vec2 p = tractorParent->getPosition();
        tractorParent->runAction(MoveTo::create(kFinaleSeconds, Vec2(p.x + 550, p.y)));
        for (const char* wheel : {"wheel_back", "wheel_front"})
            if (Node* w = DomUtils::querySelector(tractorParent, wheel)) w->runAction(RotateBy::create(kFinaleSeconds, 550));
        if (Node* tractor = DomUtils::querySelector(tractorParent, "tractor")) {
            Animation* frames = Animation::create();
            for (int f = 1; f <= 2; ++f) frames->addSpriteFrameWithFile(Utilities::format(kTractorFrame, Utilities::itos(f)));
            frames->setDelayPerUnit(0.3f);
            // The cast cuts 16.5 to 16 repeats. One repeat is two frames of 0.3 seconds, so the
            // frames run for 9.6 seconds and do not stop before the 5.5 second drive does.
            tractor->runAction(Repeat::create(Animate::create(frames), static_cast<unsigned>(3 * kFinaleSeconds)));
        }
        delay = kFinaleSeconds;
    }
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { callBaseQuizProcessingComplete(); }), nullptr));
}

// The qualified name picks the free function; the plain one would find this member, which takes no
// argument.
void MatchTheShadow::callBaseQuizProcessingComplete() { QvApp::Quiz::callBaseQuizProcessingComplete(this); }

}  // namespace Quiz
}  // namespace QvApp
