#include "games/tapcatch/UnderwaterCatchQuiz.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/DrawNode.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/div.h"
#include "dom/DomEffects.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const FishKind = "fish";
const char* const BugColourSet = "bug_color";
const char* const DefaultPrefix = "rws134";
const char* const DefaultFisher = "rws134_girl";
const char* const LongRodScene = "rws177";
const char* const RodLine = "rodLine";
const char* const FrameColour = "C0C0C0";
const int NoMotion = 18;
const int Swims = 9;
const int FishTarget = 10;
const float FishScale = 1.2f;
const float LaneMargin = 4.0f;
}  // namespace

using cocos2d::Vec2;
using Common::DomEffects;
using Common::DomUtils;
using Common::Utilities;
using Controls::div;

UnderwaterCatchQuiz* UnderwaterCatchQuiz::create() { return createQuizLayer<UnderwaterCatchQuiz>(); }

Schema::AttributeQuizSchema* UnderwaterCatchQuiz::getData() {
    catchCount = Utilities::getRandomNumberWithinRange(2, 5);
    facingLeft = true;
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    scenePrefix = currentSet->id;
    catchKind = currentSet->customKey3;
    caughtCount = 0;
    if (isFishMode()) {
        catchCount = Utilities::getRandomNumberWithinRange(4, 8);
        createCounterPanel();
    }
    if (currentSet->id == BugColourSet) scenePrefix = DefaultPrefix;

    std::vector<Schema::RealWorldObjectSchema*> objects;
    if (auto* set = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet(currentSet->objectSrc))
        objects = set->objects;
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());

    fisherSelector = currentSet->customKey2.empty() ? std::string(DefaultFisher) : currentSet->customKey2;
    wave1Selector = Utilities::format("{0}_wave_1", scenePrefix);
    wave2Selector = Utilities::format("{0}_wave_2", scenePrefix);

    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();

    // The objects repeated to fill the row; a list shorter than the row (an empty set) shows what it has.
    std::vector<Schema::RealWorldObjectSchema*> list;
    for (int i = 0; i < catchCount && !objects.empty(); ++i) list.push_back(objects[static_cast<size_t>(i) % objects.size()]);
    catchCount = std::min(catchCount, static_cast<int>(list.size()));
    if (catchCount == 0) {
        cocos2d::log("%s: set \"%s\" has no objects to catch; the quiz is skipped", ClassName, currentSet->id.c_str());
        return nullptr;
    }

    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    // The sea animals swim in a band above the button corners: one that swims to an edge does not
    // pass under home, next or hint.
    const float bottom = std::max(o.y + 0.1f * a.height + 10, Common::Utilities::getVisibleOrigin().y + buttonCornerSize().height);
    gridRect.setRect(o.x + a.width / 8, bottom, 0.75f * a.width, 0.2f * a.height);
    gridLocations = Controls::LayoutHelper::getLocationsInGrid(gridRect, Controls::LayoutGrid::Kind7, 1, catchCount);

    quizSchema = createSetQuestionSchema(*currentSet, std::string());
    quizSchema->showsQuestionBar = true;
    fishSlots.clear();
    if (isFishMode()) layoutFishLanes(list, objects);
    for (int i = 0; i < catchCount; ++i) {
        auto* schema = createCatchSpriteSchema(list[static_cast<size_t>(i)], gridLocations->locations[static_cast<size_t>(i)]);
        if (isFishMode()) {
            schema->position = fishPlaces[static_cast<size_t>(i)];
            fishSlots[schema] = i;
        }
        schema->isSolution = true;
        quizSchema->spriteSchemas.push_back(schema);
    }
    quizSchema->showsQuestionBar = true;
    return quizSchema;
}

// The fish swim right across the whole window; one leaving the right edge comes back in from the
// left, so each goes round a loop a fish's width longer than the window. They set off spread round
// that loop in equal steps, so none ever catches up with another, taking turns between two lanes
// above the button corners (none swims under home, next or hint): the lower lane just clear of the
// corners, the upper one where the set's deepest-swimming fish is drawn highest, under the waves.
void UnderwaterCatchQuiz::layoutFishLanes(const std::vector<Schema::RealWorldObjectSchema*>& list,
                                          const std::vector<Schema::RealWorldObjectSchema*>& set) {
    cocos2d::Size fish;
    for (Schema::RealWorldObjectSchema* object : list) {
        const cocos2d::Size size = Utilities::getSpriteDimensions(object->imagePath);
        fish.width = std::max(fish.width, size.width * FishScale);
        fish.height = std::max(fish.height, size.height * FishScale);
    }
    const Vec2 origin = Utilities::getVisibleOrigin();
    const float window = Utilities::getVisibleSize().width;
    fishStep = (window + fish.width) / static_cast<float>(catchCount);
    const float low = origin.y + buttonCornerSize().height + fish.height / 2 + LaneMargin;
    float high = low;
    for (Schema::RealWorldObjectSchema* object : set) high = std::max(high, object->y);
    // Every fish passes the counter bar on its way round: the upper lane runs under it.
    if (counterFrame) high = std::min(high, counterFrame->getBoundingBox().getMinY() - fish.height / 2 - LaneMargin);
    high = std::max(high, low);
    fishPlaces.clear();
    for (int k = 0; k < catchCount; ++k)
        fishPlaces.emplace_back(origin.x + fish.width / 2 + LaneMargin + fishStep * static_cast<float>(k),
                                k % 2 == 0 ? high : low);
}

// Where the fish of `slot` swims now: as far from a fish still swimming as their slots are apart,
// round the loop.
float UnderwaterCatchQuiz::fishSlotX(int slot, cocos2d::Node* caught) const {
    for (cocos2d::Node* node : pendingSolutions) {
        auto* schema = getSchema(node);
        if (node == caught || !schema || schema->horizontalMotionType != Swims) continue;
        const auto found = fishSlots.find(schema);
        if (found == fishSlots.end()) continue;
        const float width = node->getBoundingBox().size.width;
        const float left = Utilities::getVisibleOrigin().x - width / 2;
        const float right = Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width + width / 2;
        return Utilities::overflowF(node->getPositionX() + fishStep * static_cast<float>(slot - found->second), left, right);
    }
    return caught->getPositionX();
}

Schema::AttributeSpriteSchema* UnderwaterCatchQuiz::createCatchSpriteSchema(Schema::RealWorldObjectSchema* object,
                                                                            const Vec2& position) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = object->imagePath;
    schema->object = object;
    schema->objectId = object->id;
    schema->position = position;
    schema->scale = 0.8f;
    if (isFishMode()) {
        schema->position = Vec2(object->x, object->y);
        schema->scale = FishScale;
        schema->verticalMotionType = NoMotion;
        schema->horizontalMotionType = Swims;
        schema->idleEffect = 0;
    }
    schema->isDraggable = false;
    schema->isHole = false;
    schema->opacity = 220;
    schema->tapAudioId = object->audioId;
    schema->selector = "underwaterObject";
    return schema;
}

void UnderwaterCatchQuiz::createCounterPanel() {
    auto* frame = div::create(cocos2d::Size(14, 104));
    frame->setColor(Utilities::parseHexColor(FrameColour));
    frame->setOpacity(255);
    counterBar = div::create(cocos2d::Size(10, 100));
    counterBar->setColor(cocos2d::Color3B::WHITE);
    counterBar->setOpacity(255);
    frame->addChildInCenter(counterBar);
    DomUtils::setSelector(counterBar, "fishCounter");
    const cocos2d::Size win = cocos2d::Director::getInstance()->getWinSize();
    // Placed by its lower-left corner, as a box is: it stands up from the waves, over the water the
    // fish swim in.
    frame->setPosition(getQuizAreaOrigin().x + 20, win.height / 2 + 10);
    addChild(frame, INT_MAX);
    counterFrame = frame;
}

void UnderwaterCatchQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    fisher = DomUtils::querySelector(this, fisherSelector);
    if (!fisher) {
        cocos2d::log("%s: the scene of set \"%s\" has no %s; the quiz is skipped", ClassName,
                     currentSet->id.c_str(), fisherSelector.c_str());
        raiseQuizFailedEvent();
        return;
    }
    absolutePositionView(quiz);
    wave1 = DomUtils::querySelector(this, wave1Selector);
    wave2 = DomUtils::querySelector(this, wave2Selector);
    if (wave1) DomEffects::upDownEffect(wave1, 1.8f, 6);
    if (wave2) DomEffects::upDownEffect(wave2, 1.6f, 5);
    DomEffects::upDownEffect(fisher, 2.0f, 3);
}

void UnderwaterCatchQuiz::onSolutionSpriteClicked(cocos2d::Node* object) {
    pauseAttributeProcessing();
    auto* schema = getSchema(object);
    if (schema) {
        playAudioById(schema->tapAudioId);
        schema->horizontalMotionType = NoMotion;
    }
    moveFisher(object);
}

void UnderwaterCatchQuiz::moveFisher(cocos2d::Node* object) {
    object->setLocalZOrder(20000);
    const Vec2 world = object->getParent()->convertToWorldSpace(object->getPosition());
    const float f = fisher->getParent()->convertToNodeSpace(world).x;
    // The fisher is drawn facing left; mirrored it faces right.
    bool facesRight = !facingLeft;
    float x = TapCatch::catcherTargetX(fisher, facesRight, f, 80.0f, false);
    facingLeft = !facesRight;
    if (x != fisher->getPositionX()) x = std::trunc(x + (676.0f - getQuizAreaSize().width) / 2);
    // The boat stays wholly on the water in the window, whichever edge the fish swims by, and clear
    // of the counter bar, which would hide it.
    const cocos2d::Size boat = fisher->getBoundingBox().size;
    float left = Utilities::getVisibleOrigin().x;
    if (counterFrame) left = std::max(left, convertToWorldSpace(Vec2(counterFrame->getBoundingBox().getMaxX(), 0)).x);
    const Vec2 origin = fisher->getParent()->convertToNodeSpace(Vec2(left, Utilities::getVisibleOrigin().y));
    const Vec2 far = fisher->getParent()->convertToNodeSpace(Utilities::getVisibleOrigin() + Vec2(Utilities::getVisibleSize().width, 0));
    if (far.x - origin.x > boat.width) x = std::clamp(x, std::ceil(origin.x + boat.width / 2), std::floor(far.x - boat.width / 2));
    // The boat goes head first (the fisher is drawn facing left) and turns to the fish where it
    // stops, when it had to go the other way to bring its rod over it.
    const float towardsTheFish = fisher->getScaleX();
    if (x != fisher->getPositionX()) fisher->setScaleX(x > fisher->getPositionX() ? -1.0f : 1.0f);
    fisher->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.1f, Vec2(x, fisher->getPositionY())),
        cocos2d::CallFunc::create([this, towardsTheFish] { fisher->setScaleX(towardsTheFish); }), cocos2d::DelayTime::create(0.1f),
        cocos2d::CallFunc::create([this, object] { drawRodLine(object); }), cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([this, object] { reelIn(object); }), nullptr));
}

// The line hangs from the gunwale of the boat as drawn, at the side facing the object (or straight
// above an object under the boat), down to the object. The line node covers what it draws.
void UnderwaterCatchQuiz::drawRodLine(cocos2d::Node* object) {
    float a = 5, b = 5;
    if (scenePrefix == LongRodScene) {
        a = 18;
        b = 28;
    }
    const float d = facingLeft ? a : -a;
    const Vec2 p = object->getPosition();
    const cocos2d::Size size = fisher->getContentSize();
    const Vec2 corner1 = convertToNodeSpace(fisher->convertToWorldSpace(Vec2::ZERO));
    const Vec2 corner2 = convertToNodeSpace(fisher->convertToWorldSpace(Vec2(size.width, size.height)));
    const cocos2d::Rect boat(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y), std::abs(corner2.x - corner1.x),
                             std::abs(corner2.y - corner1.y));
    Vec2 top(p.x - d, boat.getMidY() - b);
    if (boat.size.width > 2 * a) top.x = std::clamp(top.x, boat.getMinX() + a, boat.getMaxX() - a);
    const Vec2 low(std::min(top.x, p.x), std::min(top.y, p.y));
    auto* line = cocos2d::DrawNode::create(2);
    line->setContentSize(cocos2d::Size(std::abs(top.x - p.x), std::abs(top.y - p.y)));
    line->setPosition(low);
    line->drawSegment(top - low, p - low, 0.7f, cocos2d::Color4F(0.3f, 0.3f, 0.3f, 1));
    DomUtils::setSelector(line, RodLine);
    addChild(line, 20000);
}

void UnderwaterCatchQuiz::reelIn(cocos2d::Node* object) {
    playAudioById("effect_whoosh");
    const Vec2 fisherWorld = fisher->getParent()->convertToWorldSpace(fisher->getPosition());
    const float y = object->getParent()->convertToNodeSpace(fisherWorld).y + 25;
    object->runAction(cocos2d::Sequence::create(
        cocos2d::MoveTo::create(0.2f, Vec2(object->getPositionX(), y)),
        cocos2d::CallFunc::create([] { playAudioById("effect_swish"); }), cocos2d::DelayTime::create(0.2f),
        cocos2d::CallFunc::create([this, object] { landFish(object); }), cocos2d::DelayTime::create(0.2f),
        cocos2d::CallFunc::create([this] {
            checkQuizProcessingComplete(this);
            resumeAttributeProcessing();
        }),
        nullptr));
    if (auto* line = DomUtils::querySelector(this, RodLine)) line->removeFromParentAndCleanup(true);
}

void UnderwaterCatchQuiz::landFish(cocos2d::Node* object) {
    DomEffects::fadeTo(object, 0.2f, 0);
    object->runAction(cocos2d::FadeOut::create(0.5f));
    if (isFishMode()) countFish(getSchema(object), object);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(object);
}

void UnderwaterCatchQuiz::countFish(Schema::AttributeSpriteSchema* schema, cocos2d::Node* object) {
    ++caughtCount;
    playAudioById(Utilities::format("number_{0}", caughtCount));
    counterBar->removeAllChildren();
    counterBar->reset();
    counterBar->setColor(cocos2d::Color3B::WHITE);
    counterBar->setOpacity(255);
    auto* step = div::create(cocos2d::Size(10, static_cast<float>(10 * std::min(caughtCount, FishTarget))));
    step->setColor(cocos2d::Color3B(0, 255, 0));
    step->setOpacity(255);
    counterBar->addChildToBottom(step);
    if (caughtCount >= FishTarget) {
        pendingSolutions.clear();
        return;
    }
    if (!schema) return;
    Schema::AttributeSpriteSchema* copy = schema->clone();
    copy->isDraggable = true;
    // It comes back in its own slot of the loop, which swam on while the fish was reeled up.
    const auto slot = fishSlots.find(schema);
    copy->position.x = slot == fishSlots.end() ? object->getPositionX() : fishSlotX(slot->second, object);
    if (slot != fishSlots.end()) fishSlots[copy] = slot->second;
    copy->verticalMotionType = NoMotion;
    copy->horizontalMotionType = Swims;
    copy->idleEffect = 0;
    copy->isHole = false;
    copy->isSolution = true;
    quizSchema->spriteSchemas.push_back(copy);
    AttributeQuizBaseSprite* sprite = createAttributeSprite(copy);
    if (!sprite) return;
    answers.push_back(sprite);
    pendingSolutions.push_back(sprite);
    // Away for 2 s, it swims on hidden, where no finger finds it: a fish only faded out still took a
    // tap, was reeled up unseen and then showed again up in the sky.
    sprite->setVisible(false);
    sprite->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.0f), cocos2d::CallFunc::create([sprite] {
                                                    sprite->setOpacity(255);
                                                    sprite->setVisible(true);
                                                }),
                                                nullptr));
    // At the caught fish's depth (the one its picture was built with), over the sea.
    addChild(sprite, sprite->getLocalZOrder());
}

}  // namespace Quiz
}  // namespace QvApp
