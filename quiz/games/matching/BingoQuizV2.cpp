/*
 * Plays the bingo round as a juice bar, from the board to the poured glass. getData draws the
 * round, keeps the called object's colour and builds records for the fruit, juicer, glass and
 * straw; loadView places them. Each right tap marks its fruit with a new selector and sends it to
 * the juicer, and the last one also schedules makeJuice. That step finds the nodes again by
 * selector, hides the marked fruit and runs a chain of timed actions, whose total length the
 * end-of-quiz delay set in getData has to cover.
 */
#include "games/matching/BingoQuizV2.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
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

const char* const kSink = "#sink";
const char* const kGlass = "#glassSprite";
const char* const kStraw = "#strawSprite";
// The slot takes a frame number, a colour name or "white" here, and a frame number or "pour" in
// the template below.
const char* const kJuicerFrame = "common/scenes/scene171/juicer_{0}.png";
const char* const kJuiceFrame = "common/scenes/scene171/juice_{0}.png";

Color3B juiceColorFor(const std::string& key) {
    if (key == "color_red") return Utilities::parseHexColor("f95d68");
    if (key == "color_yellow") return Utilities::parseHexColor("eed812");
    if (key == "color_orange") return Utilities::parseHexColor("f6b518");
    // White is the neutral tint: a colour without an entry leaves the pictures as they are drawn.
    return Utilities::parseHexColor("ffffff");
}

// A still of the frame template, or null (logged) when the picture is missing.
Sprite* frameSprite(const char* pattern, const std::string& frame) {
    Sprite* sprite = Sprite::create(Utilities::format(pattern, frame));
    if (!sprite) log("BingoQuizV2: no picture \"%s\"", Utilities::format(pattern, frame).c_str());
    return sprite;
}

// Both bounds are included: 1 to 6 at 0.25 seconds is six frames in 1.5 seconds. The sprite stays
// on the last frame, so the glass remains full after pouring.
Animation* frames(const char* pattern, int first, int last, float perFrame) {
    Animation* animation = Animation::create();
    for (int f = first; f <= last; ++f) animation->addSpriteFrameWithFile(Utilities::format(pattern, Utilities::itos(f)));
    animation->setDelayPerUnit(perFrame);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

// Sets no scale or fit size; getData works out the positions from the catalogue width and height.
AttributeSpriteSchema* juiceBarSchema(RealWorldObjectSchema* object, const Vec2& position, const std::string& selector, int z) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->position = position;
    r->selector = selector;
    r->isClickable = false;
    r->zOrder = z;
    return r;
}

}  // namespace

BingoQuizV2* BingoQuizV2::create() { return createQuizLayer<BingoQuizV2>(); }

AttributeQuizSchema* BingoQuizV2::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    RealWorldObjectSchema* glass = store->getObject("quizchrome_set1_glass");
    RealWorldObjectSchema* straw = store->getObject("quizchrome_set1_straw");
    // Checked before a round is drawn; the code below reads the sizes of both, so it relies on
    // skipRound not returning.
    if (!glass || !straw) Matching::skipRound(currentSet, "no \"quizchrome_set1_glass\" or \"quizchrome_set1_straw\"");
    round = Matching::startBingoRound(currentSet, 3, 2);
    // Taken whatever the round's keys are: a fruit called by name still needs its colour for the
    // juice.
    calledColour = round.called->colorName;
    computeBoardLayout();

    auto quiz = std::make_unique<AttributeQuizSchema>();
    // Covers the juice scene: 0.6 seconds of flight, 0.4 of waiting, then 3.2 in makeJuice make
    // 4.2 seconds after the last tap. Longer timings there need a longer delay here.
    setEndOfQuizDelay(4.5f);
    Matching::setBingoQuestion(quiz.get(), currentSet, round);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(boardRect, Controls::LayoutGrid::Kind6, round.rows, round.columns);
    const Size fit = grid->cellSize - Size(20, 20);
    for (size_t i = 0; i < grid->locations.size() && i < round.board.size(); ++i) {
        AttributeSpriteSchema* cell = Matching::createBingoCell(round.board[i], grid->locations[i], fit);
        // Above the juicer and the glass at 10, so a landing fruit is seen in front of the juicer,
        // and below the straw at 15.
        cell->zOrder = 11;
        cell->selector = "juiceBarFruit";
        if (Matching::isBingo(round, round.board[i])) {
            cell->isSolution = true;
            if (!quiz->questionImage) quiz->questionImage = cell;
        }
        quiz->spriteSchemas.push_back(cell);
    }
    RealWorldObjectSchema* sink = round.sink;
    quiz->spriteSchemas.push_back(juiceBarSchema(sink, Vec2(sinkRect.getMidX() + 12, sinkRect.getMinY() + sink->height / 2), kSink, 10));
    // Half the height is added so that a centred picture stands on the foot of sinkRect; the
    // glass's middle lies one glass width right of the rectangle's middle.
    quiz->spriteSchemas.push_back(
        juiceBarSchema(glass, Vec2(sinkRect.getMidX() + glass->width, sinkRect.getMinY() + glass->height / 2), kGlass, 10));
    quiz->spriteSchemas.push_back(juiceBarSchema(
        straw, Vec2(sinkRect.getMidX() + straw->width * 2.4f, sinkRect.getMinY() * 1.5f + straw->height / 2), kStraw, 15));
    setAnalyticsIds(currentSet->objectSrc, Matching::bingoFlavourId(round), round.permutationId);
    return quiz.release();
}

void BingoQuizV2::computeBoardLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float m = 20;
    const float h = _fullBleed ? a.height - TopStripHeight : a.height;
    // The clamp to zero comes before the cast, since converting a negative float to unsigned is
    // undefined. The cast then drops the fraction.
    const float across = static_cast<float>(static_cast<unsigned>(std::max(0.0f, a.width * 0.7f - 4 * m)));
    const float up = static_cast<float>(static_cast<unsigned>(std::max(0.0f, h - 4 * m)));
    const float side = std::min(across, up);
    // The board keeps its right edge and starts right of the home button's corner: its lower left
    // fruit does not lie under the button.
    const float left = std::max(0.0f, Utilities::getVisibleOrigin().x + buttonCornerSize().width - o.x);
    // Here left is an offset from the area's origin. With a width of 1000, across is 620 and the
    // right edge lies at 516.7; a left of 100 moves the start and narrows the board to 416.7, and
    // the edge stays.
    boardRect = Rect(o.x + left, o.y + m / 2, across / 1.2f - left, side * 1.3f);
    const float v = Utilities::getVisibleSize().width;
    // Placed by the width of the visible window, not of the quiz area: at 1000 the rectangle
    // starts 550 from the area's left edge and is 260 wide.
    sinkRect = Rect(o.x + v * 0.55f, o.y + m * 1.2f, v * 0.3f - 2 * m, h / 2 - m);
}

void BingoQuizV2::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void BingoQuizV2::onSolutionSpriteClicked(Node* node) {
    Node* sink = DomUtils::querySelector(this, kSink);
    AttributeSpriteSchema* record = getSchema(node);
    Services::AudioManager::getInstance()->playAudioFromId(round.calledValue);
    // Read before the base handler runs: the tapped fruit still counts as pending here, so one
    // left means this is the last.
    const bool last = pendingSolutions.size() <= 1;
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // Replaces "juiceBarFruit", so makeJuice hides the tapped fruit and leaves the wrong ones on
    // the board.
    DomUtils::setSelector(node, "fruit");
    if (!sink || !record || !record->object) return;
    const Size box = sink->getBoundingBox().size;
    // The cap keeps a small fruit from being blown up: a fitting scale of 1.5 becomes 0.9.
    const float scale = std::min(Utilities::getScaleF(Size(record->object->width, record->object->height), box * 0.75f), 0.9f);
    const Vec2 landing(sink->getPositionX() - box.width * 0.25f, sink->getPositionY() * 0.8f);
    auto* flight = Spawn::create(JumpTo::create(0.6f, landing, 150, 1), ScaleTo::create(0.6f, scale), nullptr);
    // Earlier fruit began their 0.6 second flights before this one, so all have landed when the
    // juicer starts.
    if (last)
        node->runAction(Sequence::create(flight, DelayTime::create(0.4f), CallFunc::create([this] { makeJuice(); }), nullptr));
    else
        node->runAction(flight);
}

// Expects the tapped fruit to carry the "fruit" selector. Times below count from this call: the
// drum turns until 1.5 seconds, the colour shows from 1.75, the juice pours from 2.0 to 3.0 and
// the stream goes at 3.2.
void BingoQuizV2::makeJuice() {
    Node* sink = DomUtils::querySelector(this, kSink);
    Node* glass = DomUtils::querySelector(this, kGlass);
    if (!sink || !glass) return;
    const Color3B tint = juiceColorFor(Utilities::format("color_{0}", calledColour));
    for (Node* fruit : DomUtils::querySelectorAll(this, "fruit")) fruit->setVisible(false);
    // Children are placed in their parent's own unscaled space, hence the content size and not the
    // bounding box.
    const Vec2 sinkMiddle(sink->getContentSize().width / 2, sink->getContentSize().height / 2);
    const Vec2 glassMiddle(glass->getContentSize().width / 2, glass->getContentSize().height / 2);

    Sprite* overlay = frameSprite(kJuicerFrame, "white");
    Sprite* pour = frameSprite(kJuiceFrame, "pour");
    Sprite* drum = frameSprite(kJuicerFrame, "1");
    Sprite* juice = frameSprite(kJuiceFrame, "1");
    Sprite* coloured = frameSprite(kJuicerFrame, calledColour);
    // The coloured still is left out of this test: without it the juicer skips its colour phase
    // and the glass still fills.
    if (!overlay || !pour || !drum || !juice) return;
    overlay->setColor(tint);
    overlay->setPosition(sinkMiddle);
    sink->addChild(overlay, 100);
    pour->setColor(tint);
    pour->setVisible(false);
    DomUtils::setSelector(pour, "#pour");
    // The point is reckoned beside the juicer, but the stream is a child of the glass, so it goes
    // through world coordinates into the glass's space.
    pour->setPosition(glass->convertToNodeSpace(
        sink->getParent()->convertToWorldSpace(Vec2(sink->getPositionX() * 0.965f + sink->getContentSize().width / 2, sink->getPositionY() * 0.75f))));
    // The highest z counts among the glass's children alone: the stream covers the juice at 12,
    // while the straw, beside the glass at 15, still covers both.
    glass->addChild(pour, 2147483647);
    drum->setPosition(sinkMiddle);
    sink->addChild(drum, 120);
    juice->setColor(tint);
    juice->setOpacity(0);
    juice->setPosition(glassMiddle);
    DomUtils::setSelector(juice, "#juice");
    glass->addChild(juice, 12);

    drum->runAction(Spawn::create(CallFunc::create([] { playAudioById("effect_juicer"); }),
                                  Animate::create(frames(kJuicerFrame, 1, 6, 0.25f)), nullptr));
    overlay->runAction(Sequence::create(DelayTime::create(1.75f), CallFunc::create([overlay] { overlay->setVisible(false); }), nullptr));
    if (coloured) {
        Animation* colour = Animation::create();
        colour->addSpriteFrameWithFile(Utilities::format(kJuicerFrame, calledColour));
        colour->setDelayPerUnit(1.5f);
        // After its 1.5 seconds the juicer gets its own picture back, unlike the sequences made by
        // frames().
        colour->setRestoreOriginalFrame(true);
        sink->runAction(Sequence::create(DelayTime::create(1.75f), Animate::create(colour), nullptr));
    }
    // The callbacks hold bare pointers to the stream and the juice. Both are children of the glass
    // and the action runs on the juice, so neither may be removed alone before the sequence ends.
    juice->runAction(Sequence::create(
        DelayTime::create(2.0f),
        Spawn::create(CallFunc::create([pour, juice] {
                          playAudioById("effect_water_pour");
                          pour->setVisible(true);
                          juice->setOpacity(255);
                      }),
                      Animate::create(frames(kJuiceFrame, 1, 4, 0.25f)), nullptr),
        DelayTime::create(0.2f), CallFunc::create([pour] { pour->setVisible(false); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
