/*
 * Builds a round in which one picture differs from a row of equal ones, and plays the scene that
 * follows the right tap. getData picks the two property values and lays out the row, then loadView
 * finds or builds the container. A right tap runs sendToContainer, dropIntoContainer and
 * putIntoContainer in turn, linked by action callbacks and not by direct returns. They share the
 * container, the grid and the kind of round, so getData must have run before loadView, and
 * loadView before a tap. Processing is paused at the tap and resumed only when the drop has ended.
 */
#include "games/matching/OddInGroupQuiz.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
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

using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// Wheels and threads are found again through DomUtils selectors, the basket by its node name; the
// string used when a node is made must be the one used to look it up.
const char* const kCartWheel = "cartWheel";
const char* const kAlphabetObjects = "alphabet_object_set6_large";
const char* const kThread = "groupItemThread";
const char* const kBasket = "cartBasket";
// The share of the container's height its opening takes at the top (the rim seen from above): a
// picture dropped in sinks behind the front below it.
constexpr float kRimShare = 0.13f;

// Gives nullptr both when the store has no such object and when its picture can't be made into a
// sprite, so callers test the result before using it.
Sprite* objectSprite(RealWorld::RealWorldObjectMetaInfoStore* store, const std::string& id) {
    RealWorldObjectSchema* object = store->getObject(id);
    return object ? Sprite::create(object->imagePath) : nullptr;
}

}  // namespace

OddInGroupQuiz* OddInGroupQuiz::create() { return createQuizLayer<OddInGroupQuiz>(); }

bool OddInGroupQuiz::isCartSet() const { return currentSet && currentSet->id == CartSet; }

// Chooses the round and returns its schema, which the caller then owns; nullptr means no set could
// be opened. Members such as kind and itemCount are set before createLayout, which reads them.
Schema::AttributeQuizSchema* OddInGroupQuiz::getData() {
    // The quiz is completed by hand at the end of dropIntoContainer, after the picture's last
    // action.
    manualCompletion = true;
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    itemCount = isCartSet() ? (Utilities::isAspect4by3() ? 3 : 4) : 5;

    std::vector<RealWorldObjectSchema*> objects = Matching::setObjects(currentSet->objectSrc, currentSet->excludeObjectIds);
    const std::string permId = shuffleWithPermutationId(objects.begin(), objects.end());

    property = currentSet->customKey1;
    kind = currentSet->type;
    // One value is for the group and one for the odd picture, so at least two different ones are
    // needed. Shuffling them makes both the group's value and the odd one random.
    std::vector<std::string> values = objectStore->getObjectPropertyValueSet(objects, property);
    if (values.size() < 2) Matching::skipRound(currentSet, "fewer than two values of \"" + property + "\"");
    std::shuffle(values.begin(), values.end(), Utilities::getRandomGenerator());
    groupValue = values[0];
    const std::string oddValue = values[1];
    RealWorldObjectSchema* member = objectStore->queryObject(objects, property, groupValue);
    RealWorldObjectSchema* odd = objectStore->queryObject(objects, property, oddValue);
    if (!member || !odd) Matching::skipRound(currentSet, "no object of one of the two values");
    // The group is the same object repeated, not several objects sharing a value: with itemCount 5
    // the vector holds member four times and odd once. The shuffle then hides where the odd one
    // stands.
    std::vector<RealWorldObjectSchema*> group(static_cast<size_t>(itemCount - 1), member);
    group.push_back(odd);
    std::shuffle(group.begin(), group.end(), Utilities::getRandomGenerator());

    createLayout(group.size());
    auto* loader = Common::ResourceLoader::getInstance();
    // The unique_ptr holds the schema while it is being filled and gives it up only at the final
    // release.
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));

    const float h = getQuizAreaSize().height;
    const Vec2 o = getQuizAreaOrigin();
    for (int i = 0; i < itemCount && i < static_cast<int>(grid->locations.size()); ++i) {
        RealWorldObjectSchema* object = group[static_cast<size_t>(i)];
        const Vec2 cell = grid->locations[static_cast<size_t>(i)];
        const std::string value = objectStore->getObjectProperty(object, property);
        AttributeSpriteSchema* item = createSpriteSchemaFromSource(object->imagePath, cell);
        item->zOrder = 10;
        item->scale = 0.8f;
        item->idleEffect = 0;
        item->fitSize = grid->cellSize;
        item->selector = "groupItem";
        item->object = object;
        // The value decides, not the index, because the group has been shuffled. In "showObject"
        // rounds the odd value's sound is left out, as showGroupObject plays its own sounds later.
        if (value == oddValue) {
            item->isSolution = true;
            if (currentSet->customKey3 != "showObject") item->touchEndAudio = loader->getAudio(value);
        }
        quiz->spriteSchemas.push_back(item);
        // The thread is as long as the top of the quiz area is high, and its middle is raised by
        // half of that, so its lower end meets the cell's centre. With a top at 600 and a cell at
        // y 400, the middle is 700 and the thread runs from 400 to 1000. It shares the picture's
        // x, by which sendToContainer finds it.
        if (kind == "shape") {
            AttributeSpriteSchema* thread = createRectangleSpriteSchema(1, o.y + h, Controls::ColorPicker::WHITE,
                                                                        Vec2(cell.x, cell.y + (o.y + h) / 2));
            thread->zOrder = 2;
            thread->isClickable = false;
            thread->selector = kThread;
            quiz->spriteSchemas.push_back(thread);
        }
    }
    if (isCartSet()) addItemStands(quiz.get());
    setAnalyticsIds(currentSet->objectSrc, oddValue, permId);
    return quiz.release();
}

void OddInGroupQuiz::createLayout(size_t groupSize) {
    // The default bucket stays for any kind not named below. The id must match a selector in the
    // scene, or the one createCartScene sets, since loadView looks the container up by it.
    containerId = "rws130_bucket_0";
    if (kind == "color") containerId = "rws145_bucket_0";
    if (kind == "name") containerId = "rws147_bucket_0";
    if (kind == "shape") containerId = "rws146_bucket_0";
    const auto layout = isCartSet() ? Controls::LayoutGrid::Kind6 : Controls::LayoutGrid::Kind7;
    itemCount = std::min(static_cast<int>(groupSize), itemCount);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // Pictures take the band from 55 to 85 percent of the area's height and the container the
    // lowest 40 percent, so they don't overlap: at height 600 that is 330 to 510 and 0 to 240.
    itemsRect = Rect(o.x, o.y + 0.55f * a.height, a.width, 0.3f * a.height);
    grid = Controls::LayoutHelper::getLocationsInGrid(itemsRect, layout, 1, itemCount);
    containerRect = Rect(o.x, o.y, a.width, 0.4f * a.height);
}

void OddInGroupQuiz::addItemStands(Schema::AttributeQuizSchema* quiz) {
    RealWorldObjectSchema* stand = objectStore->getObject("quizchrome_set1_container");
    if (!stand) return;
    for (int i = 0; i < itemCount; ++i) {
        const Vec2 cell = grid->locations[static_cast<size_t>(i)];
        // The stand sits lower than its picture, at 0.83 of the cell's y: 400 gives 332. Its
        // z-order 5 keeps it behind the picture's 10.
        AttributeSpriteSchema* record = createStaticSpriteSchema(stand->imagePath, Vec2(cell.x, 0.83f * cell.y));
        record->zOrder = 5;
        record->isSilent = true;
        quiz->spriteSchemas.push_back(record);
    }
}

void OddInGroupQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The cart must exist before the lookup below, because it carries containerId as its selector
    // and is found in the same way as a scene's bucket.
    if (isCartSet()) createCartScene();
    container = Common::DomUtils::querySelector(this, containerId);
    if (Node* cloud = Common::DomUtils::querySelector(this, "rws130_cloud_0"))
        cloud->setColor(Utilities::parseHexColor(Controls::ColorPicker::CYAN));
    std::string mesh;
    if (kind == "color" && !isCartSet()) mesh = "common/scenes/scene145/rws145_bucket_mesh_0.png";
    if (kind == "name") mesh = "common/scenes/scene147/rws147_bucket_mesh_0.png";
    if (container && !mesh.empty())
        if (Sprite* front = Sprite::create(mesh)) {
            // The mesh is a second front, centred on the bucket and drawn last among its children,
            // so a picture added at z-order -1 shows behind it.
            front->setPosition(container->getContentSize().width / 2, container->getContentSize().height / 2);
            container->addChild(front, INT_MAX);
        }
    if (!container) log("OddInGroupQuiz: no container \"%s\"; the picture goes straight in", containerId.c_str());
}

// Builds the cart from an empty sprite that only groups the parts. They are drawn in the order
// body 100, basket 101, character 102, all after a picture put in at -1.
void OddInGroupQuiz::createCartScene() {
    const Vec2 centre(containerRect.getMidX(), containerRect.getMidY());
    auto* cart = Sprite::create();
    cart->setAnchorPoint(Vec2(0.5f, 0));
    cart->setPosition(centre);
    Common::DomUtils::setSelector(cart, containerId);
    const char* characters[] = {"character_boy", "character_girl", "character_monster"};
    if (Sprite* character = objectSprite(objectStore, Utilities::format("quizchrome_set1_{0}",
                                                                        characters[Utilities::getRandomNumberWithinRange(0, 3)]))) {
        // An anchor of 1.5 puts the character wholly to the left of the cart's own origin: one 100
        // wide spans -150 to -50.
        character->setAnchorPoint(Vec2(1.5f, 0.4f));
        cart->addChild(character, 102);
    }
    Sprite* body = objectSprite(objectStore, "quizchrome_set1_cart");
    Sprite* basket = objectSprite(objectStore, "quizchrome_set1_basket");
    if (body && basket) {
        body->setAnchorPoint(Vec2(0.5f, 0.44f));
        const Size b = body->getContentSize();
        // The cart takes the basket's size, and its anchor is reckoned from that. The body is
        // centred on local x 0 and the basket's right edge is set on the body's right edge: with a
        // body 300 wide and a basket 200 wide, they span -150 to 150 and -50 to 150.
        cart->setContentSize(basket->getContentSize());
        cart->addChild(body, 100);
        basket->setAnchorPoint(Vec2(1.0f, 0.5f));
        basket->setPosition(b.width / 2, 0);
        basket->setName(kBasket);
        cart->addChild(basket, 101);
        for (float x : {0.4f, 0.85f})
            if (Sprite* wheel = objectSprite(objectStore, "quizchrome_set1_cart_wheel")) {
                // Wheels are children of the body, so these shares count from its lower left
                // corner: at width 300 they stand at 120 and 255, and they move with the body.
                wheel->setPosition(x * b.width, -0.05f * b.height);
                Common::DomUtils::setSelector(wheel, kCartWheel);
                body->addChild(wheel, 103);
            }
    }
    addChild(cart, INT_MAX);
}

void OddInGroupQuiz::onSolutionSpriteClicked(Node* node) {
    // Held until the last step of dropIntoContainer, which also calls the base handler that this
    // override puts off.
    pauseAttributeProcessing();
    sendToContainer(node);
}

namespace {

// How many window points one point of the node's space spans.
float worldScale(Node* node) {
    // A distance has no sign, so a container mirrored by the turn still gives a positive scale.
    return node->convertToWorldSpace(Vec2(1, 0)).distance(node->convertToWorldSpace(Vec2::ZERO));
}

// The window box of everything the node draws: its own picture and its children's.
Rect drawnBox(Node* node) {
    Rect box = Common::DomUtils::getWorldBoundingBox(node);
    for (Node* child : node->getChildren())
        if (child->isVisible()) {
            const Rect inner = drawnBox(child);
            // A node without size, such as a bare grouping node, would stretch the union to its
            // position, so it is skipped.
            if (inner.size.width <= 0 || inner.size.height <= 0) continue;
            box = box.size.width <= 0 || box.size.height <= 0 ? inner : box.unionWithRect(inner);
        }
    return box;
}

}  // namespace

Rect OddInGroupQuiz::mouthBox() const {
    // The basket's bounding box is in its parent's space, which is the container's, so both
    // returns use the same space. The container must not be null; callers check it first.
    if (Node* basket = container->getChildByName(kBasket)) return basket->getBoundingBox();
    return Rect(Vec2::ZERO, container->getContentSize());
}

void OddInGroupQuiz::sendToContainer(Node* node) {
    // A shape is taken off its thread: the thread it hung from goes with it.
    for (Node* thread : Common::DomUtils::querySelectorAll(this, kThread))
        if (std::abs(thread->getPositionX() - node->getPositionX()) < 1.0f) thread->setVisible(false);
    node->setLocalZOrder(20000);
    // Without a container there is nothing to drive, so the drop starts at once and takes its own
    // branch for this case.
    if (!container) {
        dropIntoContainer(node);
        return;
    }
    // A scene's bucket lies inside the background picture: the drive is reckoned in the window and
    // its end given in the container's parent's space.
    Node* ground = container->getParent();
    const Vec2 from = ground->convertToWorldSpace(container->getPosition());
    const float itemX = node->getParent()->convertToWorldSpace(node->getPosition()).x;
    // The cart turns to face where it drives; its crate is off its middle.
    if (isCartSet() && itemX < from.x) container->setRotationSkewY(180);
    // Measured after the turn, which mirrors the crate about the cart's position: an offset of -50
    // becomes 50. Taken earlier, it would stop the cart on the wrong side of the picture.
    const Rect mouth = mouthBox();
    const float mouthOffset = container->convertToWorldSpace(Vec2(mouth.getMidX(), 0)).x - from.x;
    // The container stops with its opening right under the picture, so the picture falls into it, as
    // far as the bottom corners let it: it never drives under home, hint or next.
    float x = itemX - mouthOffset;
    const Rect box = drawnBox(container);
    const Vec2 vo = Utilities::getVisibleOrigin();
    const Size vs = Utilities::getVisibleSize();
    const Size corner = buttonCornerSize();
    // Only a container that reaches down to the buttons' height is limited. The two terms keep its
    // left and right extents clear of the corners: with a view from 0 to 1000, corners 100 wide
    // and 150 drawn on either side, x stays within 250 to 750, so 800 becomes 750. If the range is
    // empty, the middle of the view is used.
    if (box.getMinY() < vo.y + corner.height) {
        const float lo = vo.x + corner.width + (from.x - box.getMinX());
        const float hi = vo.x + vs.width - corner.width - (box.getMaxX() - from.x);
        x = lo <= hi ? std::min(std::max(x, lo), hi) : vo.x + vs.width / 2;
    }
    // The y is kept, so the drive is level in the window. Its time is the window distance over
    // 400: 200 points take half a second.
    const Vec2 target = ground->convertToNodeSpace(Vec2(x, from.y));
    container->runAction(Sequence::create(
        Spawn::create(CallFunc::create([this] {
                          // Each wheel turns 30 degrees ten times, 300 degrees in one second, as
                          // an action of its own that the drive's sequence doesn't wait for.
                          // Buckets have no such wheels, so the query finds none.
                          for (Node* wheel : Common::DomUtils::querySelectorAll(this, kCartWheel))
                              wheel->runAction(Repeat::create(RotateBy::create(0.1f, 30), 10));
                      }),
                      MoveTo::create(std::abs(x - from.x) / 400, target), nullptr),
        DelayTime::create(0.1f), CallFunc::create([this, node] { dropIntoContainer(node); }), nullptr));
}

void OddInGroupQuiz::dropIntoContainer(Node* node) {
    Services::AudioManager::getInstance()->playAudioFromId("effect_whoosh");
    // Kept now because the node is about to move and change parents; showGroupObject puts its
    // picture at this place.
    const Vec2 before = node->getPosition();
    const bool showObject = currentSet->customKey3 == "showObject";
    std::vector<FiniteTimeAction*> steps;
    if (container) {
        // The picture keeps its own look all the way: it flies to just over the container's opening,
        // shrinking to the size it has in there, then sinks in behind the container's front, its top
        // showing over the rim.
        const Rect mouth = mouthBox();
        // The size inside is reckoned against a square with sides of 0.4 of the opening's width,
        // 80 for a width of 200. With a scale of 0.5, a picture 160 high gives a half of 40, so
        // its lower edge just touches the container's top before it sinks.
        const float inside = Utilities::getScaleF(node->getContentSize(), Size(0.4f * mouth.size.width, 0.4f * mouth.size.width));
        const float half = 0.5f * inside * node->getContentSize().height;
        const Vec2 rest(mouth.getMidX(), mouth.getMaxY() - kRimShare * mouth.size.height);
        const Vec2 over = node->getParent()->convertToNodeSpace(container->convertToWorldSpace(Vec2(rest.x, mouth.getMaxY() + half)));
        // The same visible size in the old parent's space: with inside 0.5, a container drawn at
        // 0.6 and a parent at 1, the flight ends at 0.3. The change to the inside scale at the
        // handover then shows no jump.
        const float flying = inside * worldScale(container) / worldScale(node->getParent());
        steps.push_back(Spawn::create(MoveTo::create(0.4f, over), ScaleTo::create(0.4f, flying), nullptr));
        // The handover must come between the two moves, because over is a point in the old
        // parent's space and rest one in the container's.
        steps.push_back(CallFunc::create([this, node, inside] { putIntoContainer(node, inside); }));
        steps.push_back(MoveTo::create(0.3f, rest));
    } else {
        steps.push_back(Spawn::create(MoveBy::create(0.4f, Vec2(0, -0.3f * getQuizAreaSize().height)), FadeOut::create(0.4f), nullptr));
        steps.push_back(Hide::create());
    }
    steps.push_back(CallFunc::create([] { playAudioById("effect_swish"); }));
    steps.push_back(DelayTime::create(0.4f));
    if (showObject) {
        // The group's object needs one second to grow, and its second sound starts at that moment,
        // so the sequence waits 1.5 seconds before ending the round.
        steps.push_back(CallFunc::create([this, before] { showGroupObject(before); }));
        steps.push_back(DelayTime::create(1.5f));
    }
    // The base handler runs before the test of pendingSolutions. Touches are turned off before
    // completion, so no further tap comes in.
    steps.push_back(CallFunc::create([this, node] {
        callBaseOnSolutionSpriteClicked(this, node);
        resumeAttributeProcessing();
        if (pendingSolutions.empty()) {
            disableTouches();
            onQuizProcessingComplete();
        }
    }));
    node->runAction(Sequence::create(steps));
}

// Shows the alphabet object that belongs to the group's value, not the odd one's, growing where
// the tapped picture was. If the set, the object or its picture is missing, nothing is shown and
// the caller's sequence goes on.
void OddInGroupQuiz::showGroupObject(const Vec2& position) {
    Schema::RealWorldTypeSchema* letters = objectStore->getSet(kAlphabetObjects);
    RealWorldObjectSchema* object = letters ? objectStore->queryObject(letters->objects, "alphabet", groupValue) : nullptr;
    if (!object) return;
    Sprite* picture = Sprite::create(object->imagePath);
    if (!picture) return;
    picture->setPosition(position);
    picture->setScale(0);
    addChild(picture, 100);
    picture->runAction(ScaleTo::create(1.0f, 1.0f));
    // The file names are copied into the callbacks, as these run after this method has returned.
    const std::string first = resourceLoader->getAudio(object->audioId);
    const std::string second = resourceLoader->getAudio(object->audioId2);
    runAction(Sequence::create(CallFunc::create([first] { playEffectFromFile(first); }), DelayTime::create(1.0f),
                               CallFunc::create([second] { playEffectFromFile(second); }), nullptr));
}

void OddInGroupQuiz::putIntoContainer(Node* node, float scale) {
    // Inside the container: drawn behind its front (before the container's own picture), not on it.
    // It goes on without a stop: the flight that carries it in goes on in the container's space.
    const Vec2 at = container->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    // Leaving the parent drops its reference, so this one keeps the node alive until the container
    // holds it. The false below keeps its running actions: the sequence that called this method
    // runs on the node and still has steps to do.
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setScale(scale);
    container->addChild(node, -1);
    node->setPosition(at);
    node->release();
}

}  // namespace Quiz
}  // namespace QvApp
