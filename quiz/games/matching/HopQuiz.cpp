#include "games/matching/HopQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "controls/PathFinder.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kBeeFrames = "common/scenes/scene131/bee_animation_frames/rws131_bee_frame_{0}.png";
// The stones keep clear of the navigation buttons at the lower corners and of the hint button and
// its bubble at the right edge, where the goal waits beside the last column.
constexpr float kStoneAreaLeft = 60.0f;
constexpr float kStoneAreaRightRoom = 110.0f;
const char* const kHive = "rws131_hive";
// The pond's bank, where the frog waits before its first hop.
const char* const kBank = "rws220_bank";
// Between the waiting hopper and its first stone, and between the bank and the stones.
constexpr float kStartGap = 6.0f;
constexpr float kBankGap = 2.0f;
const char* const kSwatch = "potsprite://colorsprite?color={0}&id=quizchrome_set1_swatch_round";
const char* const kDigits = "common/numbers/number_set20/number_set20_small/number_set20_small_{0}.png";
const char* const kHopper = "hopper";
constexpr int kHopperZ = 20000;

}  // namespace

HopQuiz* HopQuiz::create() { return createQuizLayer<HopQuiz>(); }

Schema::AttributeQuizSchema* HopQuiz::getData() {
    answerObject = nullptr;
    hopCompletionStarted = false;
    PlaySetChoice choice;
    choice.fullBleed = true;
    choice.sceneSetId = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<RealWorldObjectSchema*> objects = Matching::setObjects(currentSet->objectSrc);
    Matching::requireObjects(currentSet, objects.size(), 1, "stones");

    layoutStoneArea();
    auto quiz = std::make_unique<Schema::AttributeQuizSchema>();
    createSpriteSchemas(quiz.get(), objects);
    createQuestionText(quiz.get());
    setAnalyticsIds(currentSet->objectSrc, currentSet->id, "");
    quiz->idleHintEnabled = true;
    return quiz.release();
}

void HopQuiz::layoutStoneArea() {
    hopperType = currentSet->customKey1;
    hopperImage = currentSet->customKey2;
    stoneCount = 9;
    gridColumns = stoneCount == 1 ? 1 : 3;
    gridRows = stoneCount / gridColumns + (stoneCount % gridColumns ? 1 : 0);
    const bool frog = hopperType == "frog";
    hopperOffset = frog ? Vec2(0, 10) : Vec2(-20, 10);
    stoneMargin = frog ? 20.0f : 10.0f;
    const float stripHeight = frog ? 250.0f : 145.0f;
    isSequenceSet = currentSet->type == "number" || currentSet->type == "alphabet";
    const Vec2 o = getQuizAreaOrigin();
    stoneArea = Rect(o.x + kStoneAreaLeft, o.y + 30, getQuizAreaSize().width - kStoneAreaLeft - kStoneAreaRightRoom,
                     stripHeight);
    stoneGrid =
        Controls::LayoutHelper::getLocationsInGrid(stoneArea, Controls::LayoutGrid::Kind8, gridRows, gridColumns);
}

void HopQuiz::createSpriteSchemas(Schema::AttributeQuizSchema* quiz, std::vector<RealWorldObjectSchema*> objects) {
    Controls::PathFinder finder(gridColumns, gridRows);
    const int startRow = isSequenceSet ? Utilities::getRandomNumberWithinRange(0, gridRows)
                                       : (Utilities::getRandomNumberWithinRange(0, 2) == 0 ? 0 : gridRows - 1);
    const auto paths = finder.getPath(0, startRow, gridColumns - 1, gridRows / 2, 3, isSequenceSet ? 7 : 5);
    if (paths.empty()) Matching::skipRound(currentSet, "no path over the stones");
    const auto& path =
        paths[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(paths.size())))];
    std::vector<int> pathCells;
    for (const Controls::MatrixElement& e : path) pathCells.push_back(e.row * gridRows + e.col);
    finder.dispose();
    if (static_cast<size_t>(gridRows * gridColumns) > stoneGrid->locations.size())
        Matching::skipRound(currentSet, "no stone grid");

    const Size stone(stoneGrid->cellSize.width - stoneMargin, stoneGrid->cellSize.height - stoneMargin);
    if (isSequenceSet) {
        if (objects.size() < path.size()) Matching::skipRound(currentSet, "a sequence shorter than the path");
    } else {
        std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
        answerObject = objects.front();
        while (objects.size() < path.size() ||
               !std::all_of(objects.begin(), objects.begin() + static_cast<long>(path.size()),
                            [&](RealWorldObjectSchema* o) { return o == answerObject; }))
            objects.insert(objects.begin(), answerObject);
    }
    stoneCount = std::min<int>(9, static_cast<int>(objects.size()));
    stoneObjects.assign(objects.begin(), objects.begin() + stoneCount);

    quiz->spriteSchemas.push_back(createHopperSchema(pathCells, stone));
    size_t offPath = path.size();
    for (int cell = 0; cell < stoneCount; ++cell) {
        auto onPath = std::find(pathCells.begin(), pathCells.end(), cell);
        RealWorldObjectSchema* object = nullptr;
        if (onPath != pathCells.end()) {
            object = stoneObjects[static_cast<size_t>(onPath - pathCells.begin())];
        } else {
            if (offPath >= stoneObjects.size()) continue;
            object = stoneObjects[offPath++];
        }
        AttributeSpriteSchema* stoneRecord =
            createStoneSchema(object, stoneGrid->locations[static_cast<size_t>(cell)], stone);
        const bool last = onPath != pathCells.end() && onPath + 1 == pathCells.end();
        if (last) {
            stoneRecord->imageUri += "&flag=true";
            if (!quiz->questionImage) {
                if (currentSet->type == "color" && answerObject) {
                    quiz->questionImage = createSpriteSchemaFromSource(
                        Utilities::format(kSwatch, objectStore->getObjectProperty(answerObject, "color")), Vec2::ZERO);
                } else {
                    quiz->questionImage = flaggedStoneHint(object, stoneRecord);
                }
            }
        }
        stoneRecord->attributes[HoleKeys::PeerUri] = hopperImage;
        stoneRecord->attributes[HoleKeys::SequenceHoleHash] = stoneRecord->imageUri;
        stoneRecord->attributes[HoleKeys::SequenceHoleOverlap] = "10";
        stoneRecord->selector =
            onPath != pathCells.end() ? "hopPathStone" + std::to_string(onPath - pathCells.begin()) : "hopStone";
        quiz->spriteSchemas.push_back(stoneRecord);
    }
}

AttributeSpriteSchema* HopQuiz::flaggedStoneHint(RealWorldObjectSchema* object, AttributeSpriteSchema* stone) {
    // The hint bubble is smaller than a stone: a whole log would shrink the number or picture it
    // carries to a few pixels, so the bubble shows that picture itself.
    const std::string carried = Common::Url(object->imagePath).getParam("id");
    RealWorldObjectSchema* picture = carried.empty() ? nullptr : objectStore->getObject(carried);
    if (!picture || picture->imagePath.empty()) return stone->clone();
    return createSpriteSchemaFromSource(picture->imagePath, Vec2::ZERO);
}

AttributeSpriteSchema* HopQuiz::createHopperSchema(const std::vector<int>& pathCells, const Size& stone) {
    auto* hopper = new AttributeSpriteSchema();
    hopper->imageUri = hopperImage;
    hopper->idleEffect = 0;
    hopper->attributes[HoleKeys::SequenceHoleHash] = hopperImage;
    hopper->attributes[HoleKeys::SequenceHoleOverlap] = "10";
    hopper->isClickable = true;
    hopper->scale = 0.8f;
    hopper->isHole = true;
    hopper->isSolution = true;
    hopper->isDraggable = true;
    hopper->zOrder = kHopperZ;
    hopper->selector = kHopper;
    for (int cell : pathCells)
        hopper->sequencePoints.push_back(stoneGrid->locations[static_cast<size_t>(cell)] + hopperOffset +
                                         Vec2(0, stone.height / 2));
    const float y =
        isSequenceSet || hopper->sequencePoints.empty() ? stoneArea.getMidY() : hopper->sequencePoints.front().y;
    hopper->position = Vec2(stoneArea.getMinX(), y);
    hopper->sequencePoints.insert(hopper->sequencePoints.begin(), hopper->position);
    hopper->homePositions.push_back(hopper->position);
    return hopper;
}

AttributeSpriteSchema* HopQuiz::createStoneSchema(RealWorldObjectSchema* object, const Vec2& position,
                                                  const Size& stone) {
    auto* record = new AttributeSpriteSchema();
    record->imageUri = object->imagePath + "&w=" + Utilities::itos(static_cast<int>(stone.width)) +
                       "&h=" + Utilities::itos(static_cast<int>(stone.height));
    record->position = position;
    record->isClickable = true;
    record->raisesWhileDragging = false;
    record->fitSize = stone;
    record->isHole = false;
    record->idleEffect = 2;
    record->objectId = object->id;
    return record;
}

void HopQuiz::createQuestionText(Schema::AttributeQuizSchema* quiz) {
    auto* loader = Common::ResourceLoader::getInstance();
    if (answerObject) {
        const std::string value = objectStore->getObjectProperty(answerObject, currentSet->type);
        quiz->questionText = loader->format(loader->getLocString(currentSet->question), loader->getLocString(value));
        quiz->questionAudio = loader->getAudio(loader->format(currentSet->bgMusic, value));
    } else {
        quiz->questionText = loader->getLocString(currentSet->question);
        quiz->questionAudio = loader->getAudio(currentSet->bgMusic);
    }
    quiz->questionBarColor = currentSet->qsBgColor;
    quiz->backgroundUri = currentSet->bgImg;
    quiz->matchKeys.push_back(HoleKeys::SequenceHoleHash);
}

void HopQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    standTheHopperOnTheStones();
    Node* hive = Common::DomUtils::querySelector(this, kHive);
    if (!hive) return;
    const Vec2 at =
        hive->getParent() ? hive->getParent()->convertToWorldSpace(hive->getPosition()) : hive->getPosition();
    hive->retain();
    hive->removeFromParent();
    hive->setPosition(convertToNodeSpace(
        Vec2(getQuizAreaOrigin().x + getQuizAreaSize().width - hive->getBoundingBox().size.width / 2, at.y)));
    addChild(hive, 500);
    hive->release();
    if (Node* hopper = Common::DomUtils::querySelector(this, kHopper)) {
        auto* animation = Animation::create();
        for (int frame : {0, 1, 2, 1, 0})
            animation->addSpriteFrameWithFile(Utilities::format(kBeeFrames, Utilities::itos(frame)));
        animation->setDelayPerUnit(0.2f);
        hopper->runAction(Repeat::create(Animate::create(animation), 1000));
    }
}

void HopQuiz::standTheHopperOnTheStones() {
    // A stone's picture keeps its own shape inside the stone's box (a log is far wider than tall), so
    // the hopper's landing points follow the stones as drawn. The hopper sits on the upper half of
    // its stone, left of the picture the stone carries. A landing point must lie on its own stone and
    // clear of its neighbours: the next hop is judged by which stone covers the next point, so a
    // point on the edge between two rows would let a tap on the stone above send the hopper to the
    // one below, and refuse the tap on the stone itself.
    Node* hopper = Common::DomUtils::querySelector(this, kHopper);
    AttributeSpriteSchema* record = hopper ? getSchema(hopper) : nullptr;
    if (!record) return;
    auto& points = record->sequencePoints;
    for (size_t i = 1; i < points.size(); ++i) {
        Node* stone = Common::DomUtils::querySelector(this, "hopPathStone" + std::to_string(i - 1));
        if (!stone) return;
        const Rect box = stone->getBoundingBox();
        points[i] = Vec2(box.getMidX() + hopperOffset.x, box.getMaxY() - box.size.height / 4);
    }
    if (points.size() < 2) return;
    // The hopper waits beside its first stone, clear of it, at the height it will stand there: the
    // first hop goes straight across to it (at the middle of the strip it would sit over the end of
    // a stone it does not hop to first). The frog waits on the bank of its pond.
    Node* first = Common::DomUtils::querySelector(this, "hopPathStone0");
    const float firstLeft = first->getBoundingBox().getMinX();
    points[0] = Vec2(firstLeft - kStartGap - hopper->getBoundingBox().size.width / 2, points[1].y);
    record->homePositions.assign(1, points[0]);
    if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(hopper)) sprite->homePositions.assign(1, points[0]);
    hopper->setPosition(points[0]);
    layTheBankUpTo(firstLeft - kBankGap);
}

void HopQuiz::layTheBankUpTo(float right) {
    // The bank runs down the pond's left side (the scene lays it from the water's edge to the
    // bottom) and reaches over to the stones, so the frog waits on dry land: from beyond the
    // window's left edge to just short of the first column.
    Node* bank = Common::DomUtils::querySelector(this, kBank);
    Node* scene = bank ? bank->getParent() : nullptr;
    if (!scene || bank->getContentSize().width <= 0) return;
    const float windowLeft = convertToNodeSpace(Director::getInstance()->getVisibleOrigin()).x;
    const float left = std::min(windowLeft, getQuizAreaOrigin().x) - 20.0f;
    const float from = scene->convertToNodeSpace(convertToWorldSpace(Vec2(left, 0))).x;
    const float to = scene->convertToNodeSpace(convertToWorldSpace(Vec2(right, 0))).x;
    if (to <= from) return;
    bank->setScaleX((to - from) / bank->getContentSize().width);
    bank->setPositionX(from + (to - from) * bank->getAnchorPoint().x);
}

void HopQuiz::endSpriteMoveActionToHole(Node* node) {
    log("HopQuiz::endSpriteMoveActionToHole");
    AttributeSpriteSchema* record = getSchema(node);
    Node* hopper = nullptr;
    if (record && !record->sequencePoints.empty())
        hopper = node;
    else if (record && !record->peers.empty())
        hopper = record->peers.front();
    if (!hopper) return;
    AttributeSpriteSchema* hopperRecord = getSchema(hopper);
    const int passed = hopperRecord ? hopperRecord->sequenceIndex : 0;
    std::string landedOn;
    if (passed >= 1 && static_cast<size_t>(passed - 1) < stoneObjects.size()) {
        Services::AudioManager::getInstance()->playAudioFromId(stoneObjects[static_cast<size_t>(passed - 1)]->audioId);
        landedOn = stoneObjects[static_cast<size_t>(passed - 1)]->id;
    }
    // The hopper has landed: the digits of the stone it stands on fly out. A tapped stone sends out
    // its own digits as it is answered.
    if (node == hopper) showNumberBurst(hopper, landedOn);
    onSolutionSpriteClicked(node);
    if (!completionStarted)
        if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(hopper)) sprite->clickable = true;
}

void HopQuiz::onSolutionSpriteClicked(Node* node) {
    // Only a stone carries its own object. The hopper is answered twice on the last hop, once as it
    // is let go over the flagged stone and once as it lands there: its digits come with the landing.
    AttributeSpriteSchema* record = getSchema(node);
    if (record && !record->objectId.empty()) showNumberBurst(node, record->objectId);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void HopQuiz::showNumberBurst(Node* sprite, const std::string& objectId) {
    if (currentSet->type != "number" || objectId.empty()) return;
    auto* burst = ParticleFlower::create();
    if (!burst) return;
    burst->setDuration(0.2f);
    burst->setEmissionRate(70);
    burst->setSpeed(200);
    burst->setStartSize(burst->getStartSize() * 0.7f);
    burst->setLife(1.2f);
    burst->setTexture(Director::getInstance()->getTextureCache()->addImage(
        Utilities::format(kDigits, objectId.substr(objectId.size() - 1))));
    burst->setPosition(sprite->getPosition());
    burst->setAutoRemoveOnFinish(true);
    // Over the stones, under the hopper: the digits never hide the hopper the child drags next.
    addChild(burst, kHopperZ - 1);
}

void HopQuiz::onQuizProcessingComplete() {
    log("HopQuiz::onQuizProcessingComplete");
    if (hopCompletionStarted) return;
    hopCompletionStarted = true;
    animateResultAndCallComplete();
}

void HopQuiz::animateResultAndCallComplete() {
    log("HopQuiz::animateResultAndCallComplete");
    Node* hopper = Common::DomUtils::querySelector(this, kHopper);
    Node* goal =
        currentSet->customKey3.empty() ? nullptr : Common::DomUtils::querySelector(this, currentSet->customKey3);
    if (!hopper || !goal) {
        callBaseQuizProcessingComplete(this);
        return;
    }
    const Vec2 goalAt =
        hopper->getParent()->convertToNodeSpace(goal->getParent()->convertToWorldSpace(goal->getPosition()));
    // It lands on its goal, a little left of the middle (the frog on its lily pad, not in the water
    // beside it).
    const Vec2 target(goalAt.x - goal->getBoundingBox().size.width / 8, goalAt.y);
    hopper->runAction(Sequence::create(DelayTime::create(0.3f), JumpTo::create(0.25f, target, 50, 1),
                                       CallFunc::create([this] { callBaseQuizProcessingComplete(this); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
