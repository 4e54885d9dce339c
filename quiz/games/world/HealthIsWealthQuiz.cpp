/*
 * Lets the child drag six healthy foods from the racks onto the plates of three kids, who then
 * eat. getData gives all plates the healthy value, so any healthy food fits any plate and the two
 * unhealthy ones fit none. A food dropped on its plate comes in through endSpriteMoveActionToHole
 * and becomes a child of that plate. At the end the plates become children of the kids, food
 * included, so the nesting made at each drop is what the last step builds on.
 */
#include "games/world/HealthIsWealthQuiz.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

namespace {
const char* const KidId = "rws196_kid_{0}";
// Filled with the kid's number, the kind of movement and the frame.
const char* const KidFrameId = "rws196_kid_{0}_{1}_{2}";
const char* const RackId = "rws196_food_rack";
const char* const ContainerId = "rws196_food_container";
const char* const PlateId = "rws196_plate";
const int KidCount = 3;
// One food for each cell of the 2 x 4 racks.
const int FoodCount = 8;
// Two plates for each of the three kids. These counts depend on each other, so change them
// together with the grids in getData.
const int HealthyCount = 6;
const float RacksBottom = 20.0f;
const float ContainerRim = 10.0f;

// Moves the node into `into`, keeping its place on the screen.
void moveInto(cocos2d::Node* node, cocos2d::Node* into) {
    // The world position has to be read while the node still has its old parent. With any of the
    // nodes missing, nothing happens.
    if (!node || !into || !node->getParent()) return;
    const cocos2d::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    // Leaving the parent drops its reference, which could free the node before the new parent
    // takes it; this extra reference bridges the gap.
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setPosition(into->convertToNodeSpace(world));
    into->addChild(node);
    node->release();
}
}  // namespace

using cocos2d::Rect;
using cocos2d::Vec2;
using Common::Utilities;

HealthIsWealthQuiz* HealthIsWealthQuiz::create() { return createQuizLayer<HealthIsWealthQuiz>(); }

Schema::AttributeQuizSchema* HealthIsWealthQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* kids[KidCount];
    for (int n = 1; n <= KidCount; ++n) {
        kids[n - 1] = check.object(Utilities::format(KidId, Utilities::itos(n)));
        // The frames are needed only at the end, but testing all twelve here keeps a game from
        // starting that could not show its finish.
        for (const char* kind : {"eating", "slurp"})
            for (const char* frame : {"1", "2"}) check.object(Utilities::format(KidFrameId, Utilities::itos(n), kind, frame));
    }
    Schema::RealWorldObjectSchema* rack = check.object(RackId);
    Schema::RealWorldObjectSchema* container = check.object(ContainerId);
    Schema::RealWorldObjectSchema* plate = check.object(PlateId);
    std::vector<Schema::RealWorldObjectSchema*> healthy = check.shuffledSet(set->objectSrc, HealthyCount);
    std::vector<Schema::RealWorldObjectSchema*> unhealthy = check.shuffledSet(set->customKey1, FoodCount - HealthyCount);
    if (!check.ok()) return nullptr;

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};
    const Vec2 o = getQuizAreaOrigin();
    const float W = getQuizAreaSize().width, H = getQuizAreaSize().height;

    const float kidHeight = Utilities::getSpriteDimensions(kids[0]->imagePath).height;
    // The row of kids takes 90% of the width, centred, and starts 5 above the middle. Its height
    // comes from the first kid's picture.
    kidsGrid = Controls::LayoutHelper::getLocationsInGrid(Rect(o.x + (W - 0.9f * W) / 2, H / 2 + o.y + 5, 0.9f * W, kidHeight),
                                                          Controls::LayoutGrid::Kind6, 1, KidCount);
    for (int n = 1; n <= KidCount && n <= static_cast<int>(kidsGrid->locations.size()); ++n) {
        auto* kid = createStaticSpriteSchema(kids[n - 1]->imagePath, kidsGrid->locations[static_cast<size_t>(n - 1)]);
        kid->selector = kids[n - 1]->id;
        kid->fitSize = kidsGrid->cellSize;
        kid->zOrder = 498;
        quizSchema->spriteSchemas.push_back(kid);
    }
    // The container and its two rows of racks stand between the home button's corner and the hint
    // and next buttons' corner, above the window's bottom edge, so every food shows whole, none on
    // another, and no button lies over a rack.
    const cocos2d::Size corner = buttonCornerSize();
    const float visibleLeft = Utilities::getVisibleOrigin().x;
    // With W 1000, everything starting at 0, a visible width of 1000 and corners 120 wide, left is
    // max(50, 120) = 120 and right is min(950, 880) = 880.
    const float left = std::max(o.x + 0.05f * W, visibleLeft + corner.width);
    const float right = std::min(o.x + 0.95f * W, visibleLeft + Utilities::getVisibleSize().width - corner.width);
    const cocos2d::Size picture = Utilities::getSpriteDimensions(container->imagePath);
    // Shrinks but never enlarges: a picture 950 wide in a gap of 760 gets 0.8. The width test
    // avoids a division by zero.
    const float shrink = picture.width > 0 ? std::min(1.0f, (right - left) / picture.width) : 1.0f;
    const cocos2d::Size containerSize = picture * shrink;
    // For a container 300 high the racks span 20 to 300 above the area's bottom and the container
    // itself 10 to 310, so 10 stay free above and below.
    racksGrid = Controls::LayoutHelper::getLocationsInGrid(
        Rect(left + ContainerRim, o.y + RacksBottom, right - left - 2 * ContainerRim, containerSize.height - 2 * RacksBottom + 20),
        Controls::LayoutGrid::Kind8, 2, 4);
    const cocos2d::Size rackSize = racksGrid->cellSize - cocos2d::Size(5, 5);
    for (const Vec2& p : racksGrid->locations) {
        // The foods stand at the cell centres, so the rack goes half its height lower and ends up
        // under them.
        auto* schema = createStaticSpriteSchema(rack->imagePath, Vec2(p.x, p.y - rackSize.height / 2));
        schema->fitSize = rackSize;
        schema->selector = "food_rack";
        quizSchema->spriteSchemas.push_back(schema);
    }
    auto* containerSchema =
        createStaticSpriteSchema(container->imagePath, Vec2((left + right) / 2, containerSize.height / 2 + o.y + RacksBottom - 10));
    containerSchema->fitSize = containerSize;
    containerSchema->selector = "food_container";
    containerSchema->zOrder = 499;
    quizSchema->spriteSchemas.push_back(containerSchema);

    // b is the width for one kid and c the 60% of it that holds the plates. A row 900 wide gives b
    // 300 and c 180, so the first pair starts 60 in and the next one 300 further on.
    const float b = kidsGrid->rect.size.width / KidCount, c = 0.6f * b;
    float x = kidsGrid->rect.origin.x + (b - c) / 2;
    const float y = kidsGrid->rect.origin.y - kidsGrid->rect.size.height / 2;
    const float plateHeight = Utilities::getSpriteDimensions(plate->imagePath).height;
    int n = 1;
    for (int kid = 0; kid < KidCount; ++kid, x += b) {
        Controls::GridSchema* plates =
            Controls::LayoutHelper::getLocationsInGrid(Rect(x, y, c, plateHeight), Controls::LayoutGrid::Kind6, 1, 2);
        for (const Vec2& p : plates->locations) {
            auto* hole = createPegHoleSchema(plate->imagePath, HealthyValue, p);
            hole->isHole = true;
            // The number runs on across the kids, so kid n owns plates 2n - 1 and 2n.
            // onQuizProcessingComplete finds them by this rule.
            hole->selector = PlateId + Utilities::itos(n++);
            hole->attributes[HoleKeys::PegHoleOverlap] = "40";
            hole->fitSize = plates->cellSize - cocos2d::Size(2, 2);
            quizSchema->spriteSchemas.push_back(hole);
        }
    }

    // Takes exactly six and two, however many were dealt. The lists must be at least that long,
    // which is why the same counts are asked for above.
    std::vector<Schema::RealWorldObjectSchema*> foods(healthy.begin(), healthy.begin() + HealthyCount);
    foods.insert(foods.end(), unhealthy.begin(), unhealthy.begin() + (FoodCount - HealthyCount));
    std::vector<Vec2> places = racksGrid->locations;
    // Only the places are shuffled. The foods must stay in order, because the loop tells healthy
    // from unhealthy by the index: 0 to 5 against 6 and 7.
    World::shuffleList(places);
    for (size_t i = 0; i < foods.size() && i < places.size(); ++i) {
        auto* food = createPegSpriteSchema(foods[i]->imagePath, i < static_cast<size_t>(HealthyCount) ? HealthyValue : UnhealthyValue,
                                           places[i]);
        food->selectedScale = 0.75f;
        food->fitSize = rackSize;
        food->attributes[HoleKeys::PegHoleOverlap] = FoodOverlap;
        food->object = foods[i];
        food->selector = "health_food";
        quizSchema->spriteSchemas.push_back(food);
    }
    return quizSchema;
}

void HealthIsWealthQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void HealthIsWealthQuiz::onSolutionSpriteClicked(cocos2d::Node* food) {
    showSparkle(food);
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(food);
    // Comes before the base call, since that may lead to the end of the quiz, where the plates
    // move and have to carry their food along. Without a bound hole the food stays where it is.
    if (sprite) moveInto(food, sprite->boundHole);
    // The right food counts and is marked done like any other answer.
    callBaseOnSolutionSpriteClicked(this, food);
}

void HealthIsWealthQuiz::endSpriteMoveActionToHole(cocos2d::Node* food) {
    cocos2d::log("endSpriteMoveActionToHole:s");
    // A food that has reached its plate is handled just like a tapped right answer.
    onSolutionSpriteClicked(food);
    cocos2d::log("endSpriteMoveActionToHole:e");
}

void HealthIsWealthQuiz::onQuizProcessingComplete() {
    setEndOfQuizDelay(1.5f);
    // The plates are moved and the animation started once, even if completion is reported again;
    // the base call below runs each time.
    if (!served) {
        served = true;
        auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
        for (int n = 1; n <= KidCount; ++n) {
            cocos2d::Node* kid = Common::DomUtils::querySelector(this, Utilities::format(KidId, Utilities::itos(n)));
            if (!kid) continue;
            // Kid 2 gets plates 3 and 4. moveInto skips a plate that is not found.
            for (int plate : {2 * n - 1, 2 * n}) moveInto(Common::DomUtils::querySelector(this, PlateId + Utilities::itos(plate)), kid);
            auto* animation = cocos2d::Animation::create();
            for (const char* kind : {"eating", "slurp"})
                for (const char* frame : {"1", "2"})
                    if (auto* object = store->getObject(Utilities::format(KidFrameId, Utilities::itos(n), kind, frame)))
                        animation->addSpriteFrameWithFile(object->imagePath);
            animation->setDelayPerUnit(0.25f);
            animation->setRestoreOriginalFrame(true);
            // Two eating and two slurping frames of 0.25 s make one second, played twice, after
            // which the kid's first picture returns.
            kid->runAction(cocos2d::Repeat::create(cocos2d::Animate::create(animation), 2));
        }
    }
    callBaseQuizProcessingComplete(this);
}

}  // namespace Quiz
}  // namespace QvApp
