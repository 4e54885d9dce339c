/*
 * Runs a round in which a frog crosses a pond over the leaves with even, or odd, numbers. getData
 * draws the question first and lays out the pond next, because createPathSchemas needs both to
 * number the leaves, mark the right ones and list them as stops in the frog's sequencePoints.
 * During play the tap handlers animate the frog and read its sequenceIndex, then pass each tap on
 * to the base class. Completion is held back until the frog has jumped to the finish leaf.
 */
#include "games/numbers/EvenOddHopQuiz.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const FrogSelector = "frog";
const char* const FinishSelector = "finish";
const char* const Even = "even";
const char* const Odd = "odd";
const char* const BigLeaf = "quizchrome_set1_lotus_leaf_big";
const char* const SmallLeaf = "quizchrome_set1_lotus_leaf_small";
const char* const FrogPicture = "animation_set3_frog_pose_1";
const char* const FinishFlag = "quizchrome_set1_finish_flag";
const char* const NumberPicture = "number_set20_medium_{0}";
const char* const FrogFrames = "animation_set3";
// The numbers on the leaves keep their own colours: a tint over a coloured numeral muddies it
// (a dark green over a purple 5 leaves it nearly black). White tints nothing.
const char* const NumberColour = "ffffff";
const char* const HopOverlap = "10";
constexpr int LargestStart = 14;
// Sets both the length of the last jump and the wait for it in onQuizProcessingComplete, so the
// two cannot drift apart.
constexpr float FinishJumpSeconds = 0.5f;
constexpr int FrogZOrder = 20000;
constexpr int FlagZOrder = 501;
}  // namespace

EvenOddHopQuiz* EvenOddHopQuiz::create() { return createQuizLayer<EvenOddHopQuiz>(); }

void EvenOddHopQuiz::setUpQuestion() {
    // The upper bound is exclusive, hence the + 1: the first leaf carries 1 to 14. The pick below
    // relies on the same rule, as (0, 2) gives index 0 or 1.
    startNumber_ = Utilities::getRandomNumberWithinRange(1, LargestStart + 1);
    const char* const kinds[] = {Even, Odd};
    questionType_ = kinds[Utilities::getRandomNumberWithinRange(0, 2)];
    completionStarted_ = false;
}

Schema::AttributeQuizSchema* EvenOddHopQuiz::getData() {
    setPanelAdWanted(true);
    QuizPlayData opened = openPlayData(linkedPlaySet(*this, true));
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    // createEndSchemas uses the looked-up pictures without a null check, so every one it needs has
    // to be confirmed here, before anything is allocated.
    for (const char* id : {BigLeaf, SmallLeaf, FrogPicture, FinishFlag}) {
        if (!objectStore->getObject(id)) {
            cocos2d::log("%s: the picture \"%s\" is not in the catalogue; the quiz is skipped", ClassName, id);
            return nullptr;
        }
    }
    setUpQuestion();
    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet_->bgImg;
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->questionText = loader->getLocString(Utilities::format(currentSet_->question, questionType_));
    quiz->questionAudio = loader->getAudio(Utilities::format(currentSet_->bgMusic, questionType_));
    // The frog and each right leaf carry an attribute under this same key.
    quiz->matchKeys.push_back(HoleKeys::SequenceHoleHash);
    // Fills pondRect_ and leafGrid_, which createPathSchemas reads, so it has to come first.
    layOutPond();
    const auto path = createPathSchemas();
    quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), path.begin(), path.end());
    quiz->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, questionType_, "");
    return quiz;
}

void EvenOddHopQuiz::layOutPond() {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // An eighth of the width stays free on either side and a fifth of the height in all, nearly
    // all of it at the top. An area of 1000 by 800 at the origin gives a pond of 750 by 640
    // starting at (125, 5).
    pondRect_ = cocos2d::Rect(o.x + 0.125f * area.width, o.y + 0.00625f * area.height, area.width * (1 - 2 * 0.125f),
                              area.height * (1 - 32 * 0.00625f));
    leafGrid_ = Controls::LayoutHelper::getLocationsInGrid(pondRect_, Controls::LayoutGrid::Kind6, 2, 4);
}

// Gives nine positions: the eight cells and one extra point on the right edge at half height,
// which joins the two rows. The first is the start and the last the finish, leaving seven between
// them for numbered leaves.
std::vector<cocos2d::Vec2> EvenOddHopQuiz::buildPathPositions() const {
    const auto& g = leafGrid_->locations;
    // Along the upper row to the right, round the right edge, back along the lower row.
    return {g[4], g[5], g[6], g[7], cocos2d::Vec2(pondRect_.getMaxX(), pondRect_.getMidY()), g[3], g[2], g[1], g[0]};
}

// Also sets frogSchema_, to which createPathSchemas adds the stops, so it has to run before the
// leaves are made.
std::vector<Schema::AttributeSpriteSchema*> EvenOddHopQuiz::createEndSchemas() {
    const float cw = leafGrid_->cellSize.width;
    const float ch = leafGrid_->cellSize.height;
    const cocos2d::Vec2 start = pathPositions_.front();
    const cocos2d::Vec2 finish = pathPositions_.back();
    std::vector<Schema::AttributeSpriteSchema*> schemas;
    auto* startLeaf = createStaticSpriteSchema(objectStore->getObject(BigLeaf)->imagePath, start);
    startLeaf->fitSize = cocos2d::Size(cw, ch);
    schemas.push_back(startLeaf);

    const std::string frogImage = objectStore->getObject(FrogPicture)->imagePath;
    // Raised by an eighth of a cell above the leaf's centre; the stops on the numbered leaves get
    // the same lift, so the frog sits alike on each.
    const cocos2d::Vec2 frogAt(start.x, start.y + ch / 8);
    frogSchema_ = createStaticSpriteSchema(frogImage, frogAt);
    frogSchema_->attributes[HoleKeys::SequenceHoleHash] = frogImage;
    frogSchema_->attributes[HoleKeys::SequenceHoleOverlap] = HopOverlap;
    // Point 0 is the starting place, so the right leaves take the points from 1 upwards.
    frogSchema_->sequencePoints.push_back(frogAt);
    frogSchema_->selector = FrogSelector;
    frogSchema_->fitSize = cocos2d::Size(cw / 2, ch / 2);
    frogSchema_->zOrder = FrogZOrder;
    schemas.push_back(frogSchema_);

    auto* finishLeaf = createStaticSpriteSchema(objectStore->getObject(BigLeaf)->imagePath, finish);
    finishLeaf->fitSize = cocos2d::Size(cw, ch);
    finishLeaf->selector = FinishSelector;
    schemas.push_back(finishLeaf);
    auto* flag = createStaticSpriteSchema(objectStore->getObject(FinishFlag)->imagePath,
                                          cocos2d::Vec2(finish.x - cw / 8, finish.y + ch / 4));
    flag->fitSize = cocos2d::Size(cw / 2, ch / 2);
    // Lower than the frog's z-order, which keeps the flag behind the frog when it lands.
    flag->zOrder = FlagZOrder;
    schemas.push_back(flag);
    // The finish is not one of the frog's sequencePoints, so hopToFinish takes its target from
    // here.
    finishPosition_ = finish;
    return schemas;
}

std::vector<Schema::AttributeSpriteSchema*> EvenOddHopQuiz::createPathSchemas() {
    pathPositions_ = buildPathPositions();
    std::vector<Schema::AttributeSpriteSchema*> schemas = createEndSchemas();
    const float cw = leafGrid_->cellSize.width;
    const float ch = leafGrid_->cellSize.height;
    const bool even = questionType_ == Even;
    for (int i = 0; i < LeafCount; ++i) {
        const int n = startNumber_ + i;
        // Index 0 is the start, hence the + 1. LeafCount must not exceed seven, or a numbered leaf
        // would land on the finish.
        const cocos2d::Vec2 p = pathPositions_[static_cast<size_t>(i + 1)];
        auto* leaf = createCountSpriteSchema(SmallLeaf, Utilities::format(NumberPicture, Utilities::itos(n)),
                                             NumberColour, p, cocos2d::Size(cw * 2 / 3, ch * 2 / 3));
        // The number as text; onSolutionSpriteClicked builds the id of the spoken number from it.
        leaf->objectId = Utilities::itos(n);
        leaf->isClickable = true;
        leaf->zoomsOnTouch = false;
        leaf->selector = "leaf";
        // True when the leaf's parity is the one asked for. With a start of 3 and "odd" asked, 3,
        // 5 and 7 are solutions, while 4 gives true == false and is a wrong leaf.
        leaf->isSolution = (n % 2 == 0) == even;
        if (leaf->isSolution) {
            // The leaf names the frog's picture as its peer, the same path that the frog carries
            // as its own hash.
            leaf->attributes[HoleKeys::PeerUri] = frogSchema_->imageUri;
            leaf->attributes[HoleKeys::SequenceHoleHash] = leaf->imageUri;
            leaf->attributes[HoleKeys::SequenceHoleOverlap] = HopOverlap;
            frogSchema_->sequencePoints.push_back(cocos2d::Vec2(p.x, p.y + ch / 8));
        }
        schemas.push_back(leaf);
    }
    return schemas;
}

void EvenOddHopQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

bool EvenOddHopQuiz::processSequenceHole(cocos2d::Node* sprite) {
    // The hop plays before the base class decides whether the tap counts, so a right leaf tapped
    // out of turn animates the frog as well.
    playFrogHop(Common::DomUtils::querySelector(this, FrogSelector));
    // Only a tap that moves the frog on leaves the pending answers: a right leaf tapped out of turn
    // stays to be tapped again.
    return AttributeBasedQuizLayer::processSequenceHole(sprite);
}

void EvenOddHopQuiz::onSolutionSpriteClicked(cocos2d::Node* sprite) {
    Schema::AttributeSpriteSchema* record = getSchema(sprite);
    if (record && !record->objectId.empty()) playAudioById("number_" + record->objectId);
    const int reached = frogSchema_ ? frogSchema_->sequenceIndex : 0;
    if (reached >= 1 && static_cast<size_t>(reached) < frogSchema_->sequencePoints.size()) {
        // Compares the stop before with the one reached; the bounds above make sure that both
        // exist. Equal x counts as turning back: with a start of 3 and "odd" asked, the step from
        // leaf 5 to leaf 7 goes straight down the last column and already flips the frog.
        const auto& points = frogSchema_->sequencePoints;
        // Back along the lower row the frog faces its way.
        if (points[static_cast<size_t>(reached - 1)].x >= points[static_cast<size_t>(reached)].x) {
            if (auto* frog = dynamic_cast<cocos2d::Sprite*>(Common::DomUtils::querySelector(this, FrogSelector)))
                frog->setFlippedX(true);
        }
    }
    callBaseOnSolutionSpriteClicked(this, sprite);
}

void EvenOddHopQuiz::playFrogHop(cocos2d::Node* frog) {
    Schema::RealWorldTypeSchema* frames = objectStore->getSet(FrogFrames);
    // A missing frog or missing frames cost only the animation; the tap goes on as usual.
    if (!frog || !frames || frames->objects.empty()) return;
    frog->runAction(Utilities::createAnimateFromFrameList(frames->objects, 0.15f, 1, false));
}

void EvenOddHopQuiz::hopToFinish() {
    cocos2d::Node* frog = Common::DomUtils::querySelector(this, FrogSelector);
    if (!frog) return;
    // The jump and the frame animation started next run side by side, since runAction does not
    // queue actions.
    frog->runAction(cocos2d::JumpTo::create(FinishJumpSeconds, finishPosition_, 30, 1));
    playFrogHop(frog);
}

void EvenOddHopQuiz::onQuizProcessingComplete() {
    // Further calls during the wait are dropped; otherwise each would start another jump and reach
    // the base completion again.
    if (completionStarted_) return;
    // The base completion follows about 1.5 seconds later: one second of pause, then half a second
    // for the jump. The sequence runs on the layer and not on the frog, so the round still ends if
    // the frog cannot be found.
    completionStarted_ = true;
    // The frog lands on the finish leaf before the round gives way to the scoreboard: the round ends
    // once its last jump is over, from whichever leaf it set off.
    runAction(cocos2d::Sequence::create(
        cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { hopToFinish(); }),
        cocos2d::DelayTime::create(FinishJumpSeconds),
        cocos2d::CallFunc::create([this] { AttributeBasedQuizLayer::onQuizProcessingComplete(); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
