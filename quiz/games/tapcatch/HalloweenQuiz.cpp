#include "games/tapcatch/HalloweenQuiz.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "common/base/BaseSprite.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Log.h"
#include "controls/DraggableSprites.h"
#include "controls/LayoutHelper.h"
#include "controls/TouchableSprite.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "framework/TapHint.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const PegMatched = "CommonDraggableSpritePegMatchedEvent";
const char* const Scene = "RealWorldScene_halloween_1";
const char* const Music = "common/music/casual/dreams_and_fantasies.mp3";
const char* const BrickWall = "common/backgrounds/background_fullbleed/brick_wall.png";
const char* const MoonWall = "common/backgrounds/background_fullbleed/brick_wall_moon.png";
constexpr float NextBoxSwingDegrees = 6.0f;
constexpr float NextBoxSwingSeconds = 1.5f;
// The picked pumpkins' heap, over the basket's front (601): it rises out of the basket's top.
constexpr int kBasketHeapZOrder = 602;
// No step has words: when the child has done nothing for a few seconds, a hand shows what to do:
// a pumpkin to pick, a face to carve and then the OK button, a face dragged into its box, a box
// to open and a face to count.
const char* const HintHandSelector = "sortingHintHand";
const char* const PickingHintHandSelector = "pickingHintHand";
const char* const CarvingHintHandSelector = "carvingHintHand";
const char* const CountingHintHandSelector = "countingHintHand";
constexpr float SortingWatchSeconds = 0.25f;
constexpr int SortingWatchTag = 0x4a11;
const char* const Applause[] = {"applause_goodjob_1",    "applause_greatjob_1",  "applause_bravo_1",
                                "applause_terrific_1",   "applause_intelligent_1", "applause_superjob_1",
                                "applause_youdid_1",     "applause_amazing_1",   "applause_brilliant_0",
                                "applause_phenomenal_0", "applause_excellent_0", "applause_youchamp_1"};
}  // namespace

using cocos2d::Node;
using cocos2d::Size;
using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;
using Controls::TouchableSprite;

namespace {
TouchableSprite* makeTouchable(const std::string& image, std::function<void(TouchableSprite*)> onTap,
                               Controls::SpriteTouchEffect effect) {
    auto* sprite = TouchableSprite::create(true, effect);
    sprite->setTexture(image);
    sprite->addClickEventListener(
        [sprite, onTap = std::move(onTap)](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { onTap(sprite); });
    return sprite;
}
}  // namespace

HalloweenQuiz* HalloweenQuiz::create() { return createQuizLayer<HalloweenQuiz>(); }

HalloweenQuiz::~HalloweenQuiz() {
    if (pegMatchedListener) cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(pegMatchedListener);
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
}

Schema::AttributeQuizSchema* HalloweenQuiz::getData() {
    manualCompletion = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    setId = currentSet->id;
    if (currentSet->isFullBleed) applyFullBleed();
    auto* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(Scene);
    if (!scene || !sceneHasEnoughPumpkins(scene->objects.size())) {
        // Fewer than eight pumpkins cannot fill the basket: the picking step could never end.
        cocos2d::log("%s: scene %s has fewer than 8 pumpkins; the quiz is skipped", ClassName, Scene);
        return nullptr;
    }
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->showsQuestionBar = false;
    return quizSchema;
}

void HalloweenQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    Services::AudioManager::getInstance()->playBackgroundMusicFromFile(Music, 0.4f);
    loadPumpkinPickingStep();
}

void HalloweenQuiz::onSolutionSpriteClicked(Node* node) { onSolutionSpriteClickedWithSparkle(this, node); }

void HalloweenQuiz::onNonSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onNonSolutionSpriteClicked(node);
    showCross(node);
}

// ---- scenery ----

Node* HalloweenQuiz::createStepNode(int zOrder) {
    auto* node = Node::create();
    node->setContentSize(getContentSize());
    node->setCascadeOpacityEnabled(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    node->setPosition(o.x + a.width / 2, o.y + a.height / 2);
    addChild(node, zOrder);
    return node;
}

Node* HalloweenQuiz::createWall(const char* image) {
    auto* wall = cocos2d::Sprite::create(image);
    if (!wall) return Node::create();
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    wall->setPosition(o.x + a.width / 2, o.y + a.height / 2);
    return wall;
}

void HalloweenQuiz::addBrooms(Node* node) {
    const Vec2 o = getQuizAreaOrigin();
    auto* first = cocos2d::Sprite::create("common/halloween/broom.png");
    auto* second = cocos2d::Sprite::create("common/halloween/broom.png");
    if (!first || !second) return;
    // They lean in the corner beside the home button, not under it.
    const Size b = first->getContentSize();
    const float x = o.x + buttonCornerSize().width;
    first->setPosition(x + b.width / 2, o.y + b.height / 2);
    second->setPosition(x + b.width, o.y + 0.45f * b.height);
    DomUtils::setSelector(first, "broom");
    DomUtils::setSelector(second, "broom");
    node->addChild(first, 4);
    node->addChild(second, 4);
}

// The pumpkins grow on vines that climb the wall: along each row of pumpkins (those hanging at
// about one height) a vine runs from a little before the first to a little past the last, from
// stem to stem, so that every pumpkin hangs from it by its stem. The vine is laid in lengths end to
// end (each length's stem ends at the middle of its sides), stretched and turned to go from one
// stem to the next.
void HalloweenQuiz::addVines(Node* node, const std::vector<Node*>& pumpkins) {
    const float stemDepth = 0.08f;  // of a pumpkin's height: how far into its picture its stem reaches
    std::vector<cocos2d::Rect> boxes;
    for (Node* pumpkin : pumpkins) boxes.push_back(pumpkin->getBoundingBox());
    std::sort(boxes.begin(), boxes.end(), [](const cocos2d::Rect& a, const cocos2d::Rect& b) { return a.getMaxY() > b.getMaxY(); });
    const auto lay = [node](const Vec2& from, const Vec2& to) {
        auto* probe = cocos2d::Sprite::create("common/halloween/vines.png");
        if (!probe) return;
        const float length = probe->getContentSize().width;
        const Vec2 along = to - from;
        const int lengths = std::max(1, static_cast<int>(std::lround(along.length() / length)));
        const float turn = -CC_RADIANS_TO_DEGREES(std::atan2(along.y, along.x));
        for (int i = 0; i < lengths; ++i) {
            auto* vine = i == 0 ? probe : cocos2d::Sprite::create("common/halloween/vines.png");
            vine->setScaleX(along.length() / (static_cast<float>(lengths) * length));
            vine->setRotation(turn);
            vine->setPosition(from + along * ((static_cast<float>(i) + 0.5f) / static_cast<float>(lengths)));
            DomUtils::setSelector(vine, "vine");
            node->addChild(vine, 1);
        }
    };
    for (size_t first = 0; first < boxes.size();) {
        size_t last = first;
        while (last < boxes.size() && boxes[first].getMaxY() - boxes[last].getMaxY() < 0.5f * boxes[first].size.height) ++last;
        std::vector<Vec2> stems;
        for (size_t k = first; k < last; ++k)
            stems.emplace_back(boxes[k].getMidX(), boxes[k].getMaxY() - stemDepth * boxes[k].size.height);
        std::sort(stems.begin(), stems.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
        const float reach = 0.5f * boxes[first].size.width;  // before the first stem and past the last
        lay(stems.front() - Vec2(reach, 0), stems.front());
        for (size_t k = 1; k < stems.size(); ++k) lay(stems[k - 1], stems[k]);
        lay(stems.back(), stems.back() + Vec2(reach, 0));
        first = last;
    }
}

void HalloweenQuiz::addCobweb(Node* node) {
    auto* web = cocos2d::Sprite::create("common/halloween/web.png");
    if (!web) return;
    const Vec2 o = getQuizAreaOrigin();
    const Size w = web->getContentSize();
    web->setPosition(o.x + 0.45f * w.width, o.y + getQuizAreaSize().height - 0.43f * w.height);
    node->addChild(web, 6);
}

Node* HalloweenQuiz::addTable(Node* node) {
    auto* table = cocos2d::Sprite::create("common/halloween/table.png");
    if (!table) return nullptr;
    const Vec2 o = getQuizAreaOrigin();
    table->setPosition(o.x + getQuizAreaSize().width / 2, o.y + table->getContentSize().height / 2);
    table->setCascadeOpacityEnabled(true);
    DomUtils::setSelector(table, "table");
    node->addChild(table, 5);
    return table;
}

void HalloweenQuiz::showCross(Node* node) {
    auto* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject("quizchrome_set1_cross_set_0");
    auto* cross = object ? cocos2d::Sprite::create(object->imagePath) : nullptr;
    if (!cross || !node) return;
    const cocos2d::Rect box = node->getBoundingBox();
    Vec2 at(box.getMidX(), 0.95f * box.getMidY());
    if (node->getParent() && node->getParent() != this) at = convertToNodeSpace(node->getParent()->convertToWorldSpace(at));
    cross->setPosition(at);
    cross->setScale(0.6f);
    DomUtils::setSelector(cross, "halloweenCross");
    addChild(cross, 20000);
    // The cross goes once it has faded.
    cross->runAction(cocos2d::Sequence::create(cocos2d::FadeOut::create(1.0f), cocos2d::RemoveSelf::create(), nullptr));
}

void HalloweenQuiz::removeStepNode(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

void HalloweenQuiz::playRandomApplause() { playAudioById(Applause[Utilities::getRandomNumberWithinRange(0, 12)]); }

// ---- step 1: picking ----

void HalloweenQuiz::loadPumpkinPickingStep() {
    pumpkinStepNode = createStepNode(10);
    pumpkinStepNode->addChild(createWall(BrickWall), 0);
    orangePumpkinCount = 8;
    pumpkinsInBasket = 0;
    pumpkinsOnVine.clear();
    auto* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(Scene);
    std::vector<Schema::RealWorldSceneObjectSchema*> objects = scene ? scene->objects : decltype(objects){};
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    const size_t greens = objects.size() >= 8 ? objects.size() - 8 : 0;
    std::vector<Node*> pumpkins;
    for (size_t i = 0; i < objects.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const bool orange = i >= greens;
        const std::string name = Utilities::format(orange ? "orangePumpkin_{0}" : "greenPumpkin_{0}", n);
        auto* pumpkin = makeTouchable(orange ? objects[i]->imagePath : std::string("common/halloween/green_pumpkin.png"),
                                      [this, name, orange](TouchableSprite*) { onPumpkinClicked(name, orange); },
                                      Controls::SpriteTouchEffect::None);
        pumpkin->setPosition(objects[i]->position);
        pumpkin->setScale(objects[i]->scale);
        DomUtils::setSelector(pumpkin, name);
        pumpkinStepNode->addChild(pumpkin, objects[i]->zIndex + 501);
        if (orange) pumpkinsOnVine.push_back(name);
        pumpkins.push_back(pumpkin);
    }
    addVines(pumpkinStepNode, pumpkins);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    if (auto* back = cocos2d::Sprite::create("common/halloween/basket_back.png")) {
        back->setPosition(o.x + 0.8f * a.width, o.y + 0.2f * a.height + 4);
        pumpkinStepNode->addChild(back, 491);
    }
    if (auto* front = cocos2d::Sprite::create("common/halloween/basket_front.png")) {
        front->setPosition(o.x + 0.8f * a.width, o.y + 0.2f * a.height);
        DomUtils::setSelector(front, "basketFront");
        pumpkinStepNode->addChild(front, 601);
    }
    // The hand taps the first orange pumpkin still on the vine.
    tapHint.watch(this, pumpkinStepNode, PickingHintHandSelector, [this]() -> Node* {
        return pumpkinsOnVine.empty() ? nullptr : DomUtils::querySelector(pumpkinStepNode, pumpkinsOnVine.front());
    });
}

void HalloweenQuiz::onPumpkinClicked(const std::string& name, bool orange) {
    auto* pumpkin = dynamic_cast<TouchableSprite*>(DomUtils::querySelector(this, name));
    if (!pumpkin) return;
    tapHint.tapped();
    if (!orange) {
        showCross(pumpkin);
        playAudioById("voice_nope");
        return;
    }
    // Into the basket, onto the heap of those picked before: each has its own place, the first three
    // side by side in the basket's open top, the next ones higher up and further back on the heap,
    // drawn small enough for all eight to show.
    auto* basket = DomUtils::querySelector(this, "basketFront");
    Vec2 to = pumpkin->getPosition();
    if (basket && pumpkin->getContentSize().width > 0.0f) {
        // The basket's body: a little over half its picture's width; its rim a quarter of the picture
        // down from its top (the handle arches above it).
        const cocos2d::Rect b = basket->getBoundingBox();
        const float body = 0.55f * b.size.width, rim = b.getMaxY() - 0.24f * b.size.height;
        const float scale = 0.36f * body / pumpkin->getContentSize().width;
        const float high = scale * pumpkin->getContentSize().height;
        // Across the body's width, up in heights of a pumpkin from the rim, and how near the front
        // of the heap (a nearer one is drawn over those behind it).
        struct Place {
            float across, up;
            int near;
        };
        static const Place heap[] = {{-0.32f, 0.25f, 2}, {0.0f, 0.25f, 2},  {0.32f, 0.25f, 2}, {-0.16f, 0.75f, 1},
                                     {0.16f, 0.75f, 1},  {-0.46f, 0.55f, 1}, {0.46f, 0.55f, 1}, {0.0f, 1.2f, 0}};
        const Place& place = heap[static_cast<size_t>(pumpkinsInBasket) % (sizeof heap / sizeof heap[0])];
        to = Vec2(b.getMidX() + place.across * body, rim + place.up * high);
        // It flies among the pumpkins still on the vines at its own depth, and takes its place on
        // the heap as it lands.
        const int z = kBasketHeapZOrder + place.near;
        pumpkin->runAction(cocos2d::Sequence::create(
            cocos2d::Spawn::create(cocos2d::JumpTo::create(1.0f, to, 150.0f, 1), cocos2d::ScaleTo::create(1.0f, scale), nullptr),
            cocos2d::CallFunc::create([pumpkin, z] { pumpkin->setLocalZOrder(z); }), nullptr));
    } else {
        pumpkin->runAction(cocos2d::JumpTo::create(1.0f, to, 150.0f, 1));
    }
    playAudioById("button_pressed");
    // Picked, it takes no more touches: a tap on a pumpkin behind it, as it flies or on the heap,
    // reaches that pumpkin.
    pumpkin->removeClickEventListener();
    pumpkin->setTouchArea([](const Vec2&) { return false; });
    pumpkinsOnVine.erase(std::remove(pumpkinsOnVine.begin(), pumpkinsOnVine.end(), name), pumpkinsOnVine.end());
    if (pumpkinsOnVine.empty()) tapHint.stop();
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f),
                                        cocos2d::CallFunc::create([] { playAudioById("effect_drop"); }), nullptr));
    if (++pumpkinsInBasket == orangePumpkinCount) {
        runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.5f),
                                            cocos2d::CallFunc::create([this] { goToFaceCarvingStep(); }),
                                            cocos2d::DelayTime::create(1.5f), cocos2d::CallFunc::create([this] {
                                                removeStepNode(pumpkinStepNode);
                                                pumpkinStepNode = nullptr;
                                            }),
                                            nullptr));
    }
}

void HalloweenQuiz::goToFaceCarvingStep() {
    playRandomApplause();
    loadFaceCarvingStep();
    if (pumpkinStepNode) pumpkinStepNode->runAction(cocos2d::FadeOut::create(2.0f));
}

// ---- step 2: carving ----

void HalloweenQuiz::loadFaceCarvingStep() {
    faceChoiceEnabled = false;
    okButtonShown = false;
    carvingStepNode = createStepNode(9);
    carvingStepNode->addChild(createWall(MoonWall), 0);
    Node* table = addTable(carvingStepNode);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float th = table ? table->getContentSize().height : 0.0f;
    if (table) {
        if (auto* potions = cocos2d::Sprite::create("common/halloween/potions.png")) {
            const Size t = table->getContentSize(), p = potions->getContentSize();
            potions->setPosition(0.07f * t.width + p.width / 2, 0.25f * t.height + p.height / 2);
            table->addChild(potions, 1);
        }
    }
    addBrooms(carvingStepNode);
    addCobweb(carvingStepNode);
    auto* pumpkin = cocos2d::Sprite::create("common/halloween/orange_pumpkin.png");
    auto* spider = cocos2d::Sprite::create("common/halloween/spider.png");
    if (!pumpkin || !spider) return;
    const float x0 = o.x + a.width / 2;
    const float y0 = o.y + 0.25f * th + pumpkin->getContentSize().height / 2;
    pumpkin->setPosition(x0, y0);
    DomUtils::setSelector(pumpkin, "pumpkin");
    carvingStepNode->addChild(pumpkin, 19999);
    const Size s = spider->getContentSize();
    spider->setPosition(x0 + 0.05f * s.width, y0 + 0.8f * s.height);
    DomUtils::setSelector(spider, "spider");
    carvingStepNode->addChild(spider, 20000);
    if (auto* scroll = cocos2d::Sprite::create("common/halloween/scroll.png")) {
        scroll->setPosition(o.x + 0.95f * a.width - scroll->getContentSize().width / 2, o.y + a.height / 2);
        carvingStepNode->addChild(scroll, 6);
        const cocos2d::Rect box = scroll->getBoundingBox();
        faceChoiceGrid = Controls::LayoutHelper::getLocationsInGrid(
            cocos2d::Rect(box.getMinX() + 0.08f * box.size.width, box.getMinY(), 0.9f * box.size.width,
                          0.9f * box.size.height),
            Controls::LayoutGrid::Kind6, 3, 1);
        for (int i = 0; i < 3; ++i) {
            const std::string face = Utilities::format("face_{0}", i + 1);
            auto* choice = makeTouchable(Utilities::format("common/halloween/{0}.png", face),
                                         [this, face](TouchableSprite*) { onFaceClicked(face); },
                                         Controls::SpriteTouchEffect::Dim);
            choice->setPosition(faceChoiceGrid->locations[static_cast<size_t>(i)]);
            const Size cell = faceChoiceGrid->cellSize;
            choice->setScale(Utilities::getScaleF(choice->getContentSize(), Size(0.7f * cell.width, 0.7f * cell.height)));
            DomUtils::setSelector(choice, face);
            carvingStepNode->addChild(choice, 501);
        }
    }
    // The pumpkin and the spider come down from above; the faces work once they have arrived.
    const float h = a.height;
    const Vec2 pumpkinAt = pumpkin->getPosition(), spiderAt = spider->getPosition();
    pumpkin->setPosition(pumpkinAt + Vec2(0, h));
    spider->setPosition(spiderAt + Vec2(0, h));
    pumpkin->runAction(cocos2d::MoveTo::create(4.0f, pumpkinAt));
    spider->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(4.0f, spiderAt), cocos2d::DelayTime::create(1.0f),
                                                cocos2d::MoveTo::create(4.0f, spiderAt + Vec2(0, h)), nullptr));
    runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(4.0f), cocos2d::CallFunc::create([this] {
            faceChoiceEnabled = true;
            // The hand taps a face, and once one is carved, the OK button.
            tapHint.watch(this, carvingStepNode, CarvingHintHandSelector, [this]() -> Node* {
                return DomUtils::querySelector(carvingStepNode, okButtonShown ? "okButton" : "face_1");
            });
        }),
        nullptr));
}

void HalloweenQuiz::onFaceClicked(const std::string& face) {
    if (!faceChoiceEnabled) return;
    tapHint.tapped();
    if (!okButtonShown) {
        showOkButton();
        okButtonShown = true;
    }
    if (auto* pumpkin = dynamic_cast<cocos2d::Sprite*>(DomUtils::querySelector(this, "pumpkin"))) {
        const std::string image = Utilities::format("common/halloween/pumpkin_{0}.png", face);
        pumpkin->setContentSize(Utilities::getSpriteDimensions(image));
        pumpkin->setTexture(image);
    }
}

void HalloweenQuiz::showOkButton() {
    auto* ok = makeTouchable("common/halloween/ok.png", [this](TouchableSprite*) { onOkButtonClicked(); },
                             Controls::SpriteTouchEffect::Dim);
    ok->setPosition(getQuizAreaOrigin() + Vec2(0.25f * getQuizAreaSize().width, 0.5f * getQuizAreaSize().height));
    DomUtils::setSelector(ok, "okButton");
    carvingStepNode->addChild(ok, 500);
}

void HalloweenQuiz::onOkButtonClicked() {
    if (auto* ok = dynamic_cast<TouchableSprite*>(DomUtils::querySelector(this, "okButton"))) ok->removeClickEventListener();
    faceChoiceEnabled = false;
    tapHint.stop();
    auto* pumpkin = DomUtils::querySelector(this, "pumpkin");
    auto* spider = DomUtils::querySelector(this, "spider");
    const float h = getQuizAreaSize().height;
    if (pumpkin && spider) {
        const Vec2 p = pumpkin->getPosition(), s = spider->getPosition();
        const float sh = spider->getContentSize().height;
        spider->stopAllActions();
        spider->runAction(cocos2d::Sequence::create(cocos2d::MoveTo::create(2.0f, Vec2(s.x, p.y + 0.8f * sh)),
                                                    cocos2d::DelayTime::create(0.5f),
                                                    cocos2d::MoveTo::create(4.0f, Vec2(s.x, p.y + 0.8f * sh + h)),
                                                    nullptr));
        pumpkin->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.5f),
                                                     cocos2d::MoveTo::create(4.0f, Vec2(p.x, p.y + h)), nullptr));
    }
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(7.0f),
                                        cocos2d::CallFunc::create([this] { goToFaceSortingStep(); }),
                                        cocos2d::DelayTime::create(2.5f), cocos2d::CallFunc::create([this] {
                                            removeStepNode(carvingStepNode);
                                            carvingStepNode = nullptr;
                                        }),
                                        nullptr));
}

void HalloweenQuiz::goToFaceSortingStep() {
    playRandomApplause();
    loadFaceSortingStep();
    if (carvingStepNode) carvingStepNode->runAction(cocos2d::FadeOut::create(2.0f));
}

// ---- step 3: sorting ----

void HalloweenQuiz::layoutBoxes() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float bh = Utilities::getSpriteDimensions("common/halloween/box_1.png").height;
    boxGrid = Controls::LayoutHelper::getLocationsInGrid(cocos2d::Rect(o.x + 0.1f * a.width, o.y + 0.4f * a.height,
                                                                       0.8f * a.width, bh),
                                                         Controls::LayoutGrid::Kind6, 1, 3);
}

void HalloweenQuiz::loadFaceSortingStep() {
    facesLeftToSort = 0;
    auto* dispatcher = cocos2d::Director::getInstance()->getEventDispatcher();
    pegMatchedListener = cocos2d::EventListenerCustom::create(PegMatched, [this](cocos2d::EventCustom* e) { onPegMatched(e); });
    dispatcher->addEventListenerWithSceneGraphPriority(pegMatchedListener, this);

    sortingStepNode = createStepNode(8);
    sortingStepNode->addChild(createWall(MoonWall), 0);
    addTable(sortingStepNode);
    addBrooms(sortingStepNode);
    addCobweb(sortingStepNode);
    layoutBoxes();
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float fh = 0.4f * Utilities::getSpriteDimensions("common/halloween/pumpkin_face_3.png").height;
    sortingFaceGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x + 0.1f * a.width, o.y + 0.05f * fh, 0.8f * a.width, fh), Controls::LayoutGrid::Kind6, 1, 6);

    std::vector<Node*> boxes;
    for (int k = 1; k <= 3; ++k) {
        auto* box = Common::BaseSprite::create(Utilities::format("common/halloween/box_{0}.png", k));
        if (!box) continue;
        box->setPosition(boxGrid->locations[static_cast<size_t>(k - 1)]);
        box->setContentSize(boxGrid->cellSize);
        const std::string name = Utilities::format("pumpkinBox_{0}", k);
        DomUtils::setSelector(box, name);
        box->setName(name);
        sortingStepNode->addChild(box, 501);
        boxes.push_back(box);
    }
    const int a1 = Utilities::getRandomNumberWithinRange(2, 3);
    const int b1 = Utilities::getRandomNumberWithinRange(2, 3);
    std::vector<Vec2> cells = sortingFaceGrid->locations;
    std::shuffle(cells.begin(), cells.end(), Utilities::getRandomGenerator());
    std::fill(std::begin(facesInBox), std::end(facesInBox), 0);
    for (int i = 0; i < 6; ++i) {
        const int kind = i < a1 ? 1 : i < a1 + b1 ? 2 : 3;
        auto* face = Controls::CommonDraggableSprite::create();
        face->imagePath = Utilities::format("common/halloween/pumpkin_face_{0}.png", kind);
        if (!face->initWithFile(face->imagePath)) continue;
        ++facesInBox[kind - 1];
        face->setScale(0.4f);
        face->snapToTarget = true;
        face->matchThreshold = 10.0f;
        face->targetName = Utilities::format("pumpkinBox_{0}", kind);
        face->setPosition(cells[static_cast<size_t>(i)]);
        face->homePosition = cells[static_cast<size_t>(i)];
        face->targets = boxes;
        DomUtils::setSelector(face, Utilities::format("sortingFace_{0}", kind));
        ++facesLeftToSort;
        sortingStepNode->addChild(face, 501 + i);
    }
    sortingIdleSeconds = 0.0f;
    auto* watch = cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(SortingWatchSeconds), cocos2d::CallFunc::create([this] { watchSortingIdle(); }), nullptr));
    watch->setTag(SortingWatchTag);
    runAction(watch);
}

// The child is busy while a face is away from its place (held, or on its way back); otherwise the
// idle time grows, and once it is long enough the hand shows the first face still to sort.
void HalloweenQuiz::watchSortingIdle() {
    if (!sortingStepNode) return;
    Controls::CommonDraggableSprite* waiting = nullptr;
    bool busy = false;
    for (Node* child : sortingStepNode->getChildren()) {
        auto* face = dynamic_cast<Controls::CommonDraggableSprite*>(child);
        if (!face || face->matched) continue;
        if (face->getPosition().distance(face->homePosition) > 1.0f)
            busy = true;
        else if (!waiting)
            waiting = face;
    }
    if (busy) {
        sortingIdleSeconds = 0.0f;
        if (Node* hand = DomUtils::querySelector(sortingStepNode, HintHandSelector)) hand->removeFromParent();
        return;
    }
    sortingIdleSeconds += SortingWatchSeconds;
    if (sortingIdleSeconds < kHintIdleSeconds || !waiting) return;
    Node* box = DomUtils::querySelector(sortingStepNode, waiting->targetName);
    if (!box || DomUtils::querySelector(sortingStepNode, HintHandSelector)) return;
    // The fingertip rests on the face, goes to the box, comes back and goes again, then fades.
    const float showing =
        showDraggingHand(sortingStepNode, waiting->getPosition(), box->getPosition(), HintHandSelector);
    // The next showing waits for the hand to go and for the child to stay idle as long again.
    if (showing > 0) sortingIdleSeconds = -showing;
}

void HalloweenQuiz::onPegMatched(cocos2d::EventCustom* event) {
    auto* face = static_cast<Node*>(event->getUserData());
    if (!face || !sortingStepNode || face->getParent() != sortingStepNode) return;  // another page's piece
    --facesLeftToSort;
    sortingIdleSeconds = 0.0f;
    incrementCorrectAttempts();  // a face in its box is a right answer of the score
    face->runAction(cocos2d::FadeOut::create(1.0f));
    if (facesLeftToSort == 0) onAllFacesSorted();
}

void HalloweenQuiz::onAllFacesSorted() {
    stopActionByTag(SortingWatchTag);
    if (setId == "set2") {
        playRandomApplause();
        sortingStepNode->setOpacity(0);
        runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([this] { loadCountingStep(); }),
                                            cocos2d::DelayTime::create(2.0f), cocos2d::CallFunc::create([this] {
                                                removeStepNode(sortingStepNode);
                                                sortingStepNode = nullptr;
                                            }),
                                            nullptr));
    } else {
        // "set1", and any set without a counting step, ends with the sorting.
        onQuizProcessingComplete();
    }
    // Only this quiz's own listener goes: other listeners of the event stay.
    if (pegMatchedListener) {
        cocos2d::Director::getInstance()->getEventDispatcher()->removeEventListener(pegMatchedListener);
        pegMatchedListener = nullptr;
    }
}

// ---- step 4: counting ----

void HalloweenQuiz::loadCountingStep() {
    facesLeftToSort = 0;
    countingStepNode = createStepNode(8);
    countingStepNode->addChild(createWall(MoonWall), 0);
    Node* table = addTable(countingStepNode);
    addBrooms(countingStepNode);
    addCobweb(countingStepNode);
    const float th = table ? table->getContentSize().height : 0.0f;
    layoutBoxes();
    currentBoxNumber = 1;
    for (int k = 1; k <= 3; ++k) {
        auto* box = makeTouchable(Utilities::format("common/halloween/box_{0}.png", k),
                                  [this](TouchableSprite* b) { onBoxClicked(b); }, Controls::SpriteTouchEffect::None);
        const Vec2 at = boxGrid->locations[static_cast<size_t>(k - 1)];
        box->setPosition(at);
        box->setContentSize(boxGrid->cellSize);
        DomUtils::setSelector(box, Utilities::format("pumpkinBox_{0}", k));
        box->setName(Utilities::format("pumpkin_face_{0}", k));
        addChild(box, 501);
        box->runAction(cocos2d::MoveTo::create(2.0f, Vec2(at.x, (boxGrid->cellSize.height + th) / 2)));
    }
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f),
                                        cocos2d::CallFunc::create([this] { enableCountingFromBox(1); }), nullptr));
    maxFacesToCount = 10;
    // While the faces of an opened box wait, the hand taps one still to count; while a box waits to
    // be opened, it swings and the hand taps it. The boxes stand over the step, so the hand is the
    // quiz's own, over both.
    facesWaitingToCount.clear();
    tapHint.watch(this, this, CountingHintHandSelector, [this]() -> Node* {
        if (!facesWaitingToCount.empty()) return facesWaitingToCount.front();
        return countingEnabled ? DomUtils::querySelector(this, Utilities::format("pumpkinBox_{0}", currentBoxNumber))
                               : nullptr;
    });
}

// The boxes are counted in turn from box `first`; a box the child sorted no face into has nothing
// to let out and is passed over. With no box left the counting is over.
void HalloweenQuiz::enableCountingFromBox(int first) {
    for (int k = first; k <= 3; ++k) {
        if (facesInBox[k - 1] == 0) continue;
        currentBoxNumber = k;
        enableCountingForBox(DomUtils::querySelector(this, Utilities::format("pumpkinBox_{0}", k)));
        return;
    }
    finishCounting();
}

void HalloweenQuiz::enableCountingForBox(Node* box) {
    countingEnabled = true;
    // The box to open swings for all to see: the other boxes wait their turn, so the child must
    // be shown which one to tap.
    if (box) Common::DomEffects::pendulamEffect(box, NextBoxSwingDegrees, NextBoxSwingSeconds);
}

void HalloweenQuiz::onBoxClicked(Node* box) {
    Services::AudioManager::getInstance()->playAudioFromId("button_pressed");
    tapHint.tapped();
    if (!countingEnabled || DomUtils::getSelector(box) != Utilities::format("pumpkinBox_{0}", currentBoxNumber)) return;
    countedFaces = 0;
    countingEnabled = false;
    // Opened, the box has been found: it stops swinging and stands level while its faces wait.
    box->stopAllActions();
    box->setRotation(0);
    // A box lets out the faces the child sorted into it, so the count says how many went in.
    facesToCount = std::min(facesInBox[currentBoxNumber - 1], maxFacesToCount);
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float fh = 0.4f * Utilities::getSpriteDimensions("common/halloween/pumpkin_face_3.png").height;
    // The grid stands in the quiz area: its x starts at the area's origin like every other grid here.
    countingFaceGrid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Rect(o.x + 0.1f * a.width, o.y + 0.45f * a.height + 0.05f * fh, 0.8f * a.width,
                      std::min(2 * fh, 0.55f * a.height)),
        Controls::LayoutGrid::Kind6, 2, (facesToCount + 1) / 2);
    std::vector<Vec2> cells = countingFaceGrid->locations;
    std::shuffle(cells.begin(), cells.end(), Utilities::getRandomGenerator());
    const Size cell(0.95f * countingFaceGrid->cellSize.width, 0.95f * countingFaceGrid->cellSize.height);
    const std::string name = box->getName();
    for (int i = 0; i < facesToCount && i < static_cast<int>(cells.size()); ++i) {
        auto* face = makeTouchable(Utilities::format("common/halloween/{0}.png", name),
                                   [this](TouchableSprite* f) { onCountableFaceClicked(f); },
                                   Controls::SpriteTouchEffect::None);
        DomUtils::setSelector(face, name);
        face->setPosition(countingStepNode->convertToNodeSpace(convertToWorldSpace(cells[static_cast<size_t>(i)])));
        face->setScale(Utilities::getScaleF(face->getContentSize(), Size(0.95f * cell.width, 0.95f * cell.height)));
        countingStepNode->addChild(face, 501);
        facesWaitingToCount.push_back(face);
    }
}

void HalloweenQuiz::onCountableFaceClicked(Node* face) {
    static_cast<TouchableSprite*>(face)->removeClickEventListener();
    facesWaitingToCount.erase(std::remove(facesWaitingToCount.begin(), facesWaitingToCount.end(), face),
                              facesWaitingToCount.end());
    tapHint.tapped();
    ++countedFaces;
    playAudioById(Utilities::format("number_{0}", countedFaces));
    face->runAction(cocos2d::ScaleTo::create(1.5f, 0.0f));
    if (countedFaces != facesToCount) return;
    incrementCorrectAttempts();  // a box counted to its end
    if (auto* box = dynamic_cast<TouchableSprite*>(
            DomUtils::querySelector(this, Utilities::format("pumpkinBox_{0}", currentBoxNumber))))
        box->removeClickEventListener();
    enableCountingFromBox(currentBoxNumber + 1);
}

void HalloweenQuiz::finishCounting() {
    tapHint.stop();
    for (int k = 1; k <= 3; ++k) {
        if (auto* box = DomUtils::querySelector(this, Utilities::format("pumpkinBox_{0}", k))) box->setPosition(1000, 1000);
    }
    Services::AudioManager::getInstance()->stopAllBackgroundAudio();
    onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp
