#include "games/matching/BubbleSequenceQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInterval.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "games/matching/SequenceRounds.h"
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
using RealWorld::RealWorldObjectMetaInfoStore;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kShell = "common/chrome/quiz/shell.png";
const char* const kShellInner = "common/chrome/quiz/shell_inner.png";
constexpr float kShellStripHeight = 80.0f;
constexpr int kPlacedBubbleZ = 604;
constexpr int kBubbleZ = 400;  // under the shells
constexpr int kShellZ = 510;
constexpr float kRisingPhase = 0.5f;
constexpr float kButtonMargin = 50.0f;

}  // namespace

BubbleSequenceQuiz* BubbleSequenceQuiz::create() { return createQuizLayer<BubbleSequenceQuiz>(); }

Schema::AttributeQuizSchema* BubbleSequenceQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;
    std::vector<RealWorldObjectSchema*> objects = Matching::setObjects(currentSet->objectSrc);

    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*currentSet));
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    bubbleArea = Rect(o, a);
    // The shells keep clear of the home button on the left and the hint and next buttons on the right,
    // so a bubble is never dropped onto a button.
    shellArea = Rect(o.x + kButtonMargin, o.y, a.width - 2 * kButtonMargin, kShellStripHeight);
    shellSet = objectStore->getSet(currentSet->customKey3);
    if (!shellSet) Matching::skipRound(currentSet, "no shell set \"" + currentSet->customKey3 + "\"");

    const Matching::SequenceStretch stretch = Matching::chooseSequence(objects, SequenceLength);
    Matching::requireObjects(currentSet, stretch.sequence.size(), SequenceLength, "five shells");
    // The bubbles: the sequence and what follows it, as far as eight reach, in random order.
    const size_t last = std::min(objects.size(), stretch.start + static_cast<size_t>(BubbleRows * BubbleCols));
    std::vector<RealWorldObjectSchema*> bubbles(objects.begin() + static_cast<long>(stretch.start),
                                                objects.begin() + static_cast<long>(last));
    std::shuffle(bubbles.begin(), bubbles.end(), Utilities::getRandomGenerator());
    gaps = Matching::chooseGaps(Utilities::getRandomNumberWithinRange(1, 3), SequenceLength);

    addBubbles(quiz.get(), bubbles);
    addShells(quiz.get(), stretch.sequence);
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    return quiz.release();
}

void BubbleSequenceQuiz::addBubbles(Schema::AttributeQuizSchema* quiz,
                                    const std::vector<RealWorldObjectSchema*>& bubbles) {
    // The bubbles start above the shells, so none begins under a shell the child must reach, and
    // float in columns clear of the buttons at either side, as the shells do.
    const Rect above(bubbleArea.origin.x + kButtonMargin, bubbleArea.origin.y + kShellStripHeight,
                     bubbleArea.size.width - 2 * kButtonMargin, bubbleArea.size.height - kShellStripHeight);
    floatingRoom = above;
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(above, Controls::LayoutGrid::Kind7, BubbleRows, BubbleCols);
    for (size_t i = 0; i < bubbles.size() && i < grid->locations.size(); ++i) {
        const std::string name = bubbles[i]->name;
        AttributeSpriteSchema* bubble = createPegSpriteSchema(bubbles[i]->imagePath, name, grid->locations[i]);
        // The bubble keeps its one home, its place in its own row: floating moves that home along with
        // it, so a bubble let go off its shell (open water or a wrong shell) glides back to where it
        // floated before the drag and floats on in its row, clear of the others in its column.
        bubble->objectId = name;
        bubble->tapAudioId = name;
        bubble->fitSize = grid->cellSize * 0.6f;
        bubble->isDraggable = true;
        bubble->isClickable = true;
        bubble->verticalMotionType = 0;
        bubble->selector = "sequenceBubble";
        // The bubbles rise behind the shells: one passing a shell never sits on it as if it were
        // its answer (a bubble the finger holds comes to the front).
        bubble->zOrder = kBubbleZ;
        quiz->spriteSchemas.push_back(bubble);
    }
}

void BubbleSequenceQuiz::addShells(Schema::AttributeQuizSchema* quiz,
                                   const std::vector<RealWorldObjectSchema*>& sequence) {
    Controls::GridSchema* grid =
        Controls::LayoutHelper::getLocationsInGrid(shellArea, Controls::LayoutGrid::Kind6, 1, SequenceLength);
    const Size s = grid->cellSize;
    for (size_t i = 0; i < sequence.size() && i < grid->locations.size(); ++i) {
        const std::string name = sequence[i]->name;
        std::vector<RealWorldObjectSchema*> matches =
            objectStore->queryObjectAll(shellSet->objects, RealWorldObjectMetaInfoStore::property_name, name);
        if (matches.empty()) Matching::skipRound(currentSet, "no shell picture named \"" + name + "\"");
        const Vec2 cell = grid->locations[i];

        AttributeSpriteSchema* shell = createSpriteSchemaFromSource(kShell, cell);
        shell->fitSize = s;
        shell->isClickable = false;
        shell->idleEffect = 2;
        shell->selector = "sequenceShell";
        AttributeSpriteSchema* inner = createSpriteSchemaFromSource(kShellInner, cell);
        inner->fitSize = s - Size(20, 20);
        inner->isClickable = false;
        inner->idleEffect = 2;

        AttributeSpriteSchema* item = nullptr;
        if (std::find(gaps.begin(), gaps.end(), static_cast<int>(i)) != gaps.end()) {
            item = createPegHoleSchema(matches.front()->imagePath, name, cell);
            item->selector = name;
            item->opacity = 0;
        } else {
            item = createSpriteSchemaFromSource(matches.front()->imagePath, cell);
        }
        // The letter or number in a shell keeps its own colours (a dark tint over a coloured glyph
        // leaves it nearly black); its dark outline makes it read on the pale shell.
        item->objectId = name;
        item->fitSize = s - Size(50, 50);
        item->isDraggable = false;
        item->isClickable = false;
        item->idleEffect = 2;
        shell->zOrder = kShellZ;
        inner->zOrder = kShellZ + 1;
        item->zOrder = kShellZ + 2;
        quiz->spriteSchemas.push_back(shell);
        quiz->spriteSchemas.push_back(inner);
        quiz->spriteSchemas.push_back(item);
    }
}

void BubbleSequenceQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // Every bubble rises at one pace and floats whole inside its own row of the room above the
    // shells: at the row's top it sinks back, at its foot it rises again. The bubble a shell asks for
    // is always there to be taken, and no bubble meets the one above or below it in its column.
    const float rowHeight = floatingRoom.size.height / BubbleRows;
    for (Node* node : Common::DomUtils::querySelectorAll(this, "sequenceBubble")) {
        auto* bubble = dynamic_cast<AttributeQuizBaseSprite*>(node);
        if (!bubble) continue;
        bubble->motionPhase = kRisingPhase;
        const int row = std::clamp(static_cast<int>((bubble->getPositionY() - floatingRoom.getMinY()) / rowHeight), 0,
                                   BubbleRows - 1);
        const Size half = bubble->getBoundingBox().size / 2;
        const float foot = floatingRoom.getMinY() + row * rowHeight;
        bubble->floatsWithin = Rect(floatingRoom.getMinX() + half.width, foot + half.height,
                                    std::max(1.0f, floatingRoom.size.width - 2 * half.width),
                                    std::max(1.0f, rowHeight - 2 * half.height));
    }
}

void BubbleSequenceQuiz::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    dropOntoTheShellUnderTheFinger(Common::DomUtils::getLocationFromTouches(touches));
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

// A bubble let go with the finger over the shell of its empty place goes into that shell, wherever on
// the bubble the finger holds it (at its rim the bubble hangs mostly above the shell): it is set on the
// shell's place before the drop is judged. A bubble let go elsewhere is judged where it is.
void BubbleSequenceQuiz::dropOntoTheShellUnderTheFinger(const Vec2& finger) {
    const std::vector<Node*> shells = Common::DomUtils::querySelectorAll(this, "sequenceShell");
    for (Node* node : Common::DomUtils::querySelectorAll(this, "sequenceBubble")) {
        auto* bubble = dynamic_cast<AttributeQuizBaseSprite*>(node);
        if (!bubble || !bubble->touched || !bubble->draggable || bubble->done || !bubble->getParent()) continue;
        std::vector<Node*> places = bubble->alternativeHoles;
        if (bubble->boundHole) places.push_back(bubble->boundHole);
        for (Node* place : places) {
            auto* hole = dynamic_cast<AttributeQuizBaseSprite*>(place);
            if (!hole || hole->done) continue;
            const Rect box = Common::DomUtils::getWorldBoundingBox(hole);
            const Vec2 centre(box.getMidX(), box.getMidY());
            const bool underTheFinger = std::any_of(shells.begin(), shells.end(), [&](Node* shell) {
                const Rect drawn = Common::DomUtils::getWorldBoundingBox(shell);
                return drawn.containsPoint(centre) && drawn.containsPoint(finger);
            });
            if (!underTheFinger) continue;
            bubble->setPosition(bubble->getParent()->convertToNodeSpace(centre));
            return;
        }
    }
}

void BubbleSequenceQuiz::onSolutionSpriteClicked(Node* bubble) {
    AttributeSpriteSchema* record = getSchema(bubble);
    const std::string name = record ? record->objectId : "";
    Services::AudioManager::getInstance()->playAudioFromId(name);
    if (Node* hole = Common::DomUtils::querySelector(this, name)) hole->runAction(FadeIn::create(1.0f));
    bubble->setLocalZOrder(kPlacedBubbleZ);
    burstSprite(bubble, resourceLoader->getAudio(currentSet->customKey1), currentSet->customKey2);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(bubble);
}

}  // namespace Quiz
}  // namespace QvApp
