/*
 * Builds one or two pictures as pairs of halves and decides itself when the round is over. For
 * each half, getData adds a visible piece, an invisible hole beside it for the other half, and a
 * transparent full picture spanning both, so either half can be dragged to its partner. The hole's
 * image URI doubles as the selector of that full picture, which is how onSolutionSpriteClicked
 * gets from the hole just filled to the picture to reveal. joinPicture then animates it and, once
 * pendingSolutions is empty, ends the quiz.
 */
#include "games/matching/JoinThePiecesQuiz.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/PictureSlices.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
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

// One row and two columns: slice 0 is the left half and slice 1 the right half.
constexpr int kSliceRows = 1;
constexpr int kSliceCols = 2;

// Builds the URI for pieces, holes and peer references alike. The peer references depend on equal
// strings, so the opacity passed must match that of the sprite meant: 255 for a piece, 0 for a
// hole.
std::string halfUri(const RealWorldObjectSchema* object, int half, int opacity) {
    return Matching::sliceUri(object->id, half, kSliceRows, kSliceCols, opacity, "false");
}

}  // namespace

JoinThePiecesQuiz* JoinThePiecesQuiz::create() { return createQuizLayer<JoinThePiecesQuiz>(); }

Schema::AttributeQuizSchema* JoinThePiecesQuiz::getData() {
    // This class calls the base completion itself, after the last picture's animation or straight
    // away when there is no picture to reveal.
    manualCompletion = true;
    PlaySetChoice choice;
    choice.fullBleed = true;
    const QuizSet* set = openPlayData(choice).set;
    if (!set) return nullptr;
    setPanelAdWanted(true);
    std::vector<RealWorldObjectSchema*> objects = Matching::setObjects(set->objectSrc);
    // The loop below takes objects from the front, so shuffling the local list is what makes the
    // choice of pictures random.
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());

    createLayout();
    // Has to follow createLayout, which draws the pictureCount being checked here.
    Matching::requireObjects(set, objects.size(), static_cast<size_t>(pictureCount), "pictures to join");
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*set));
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);

    const Size fit = grid->cellSize - Size(20, 20);
    // Picture i takes cells 2i and 2i + 1: the first uses cells 0 and 1, the second 2 and 3. The
    // left half lies in the even cell and the right half in the odd one.
    for (int i = 0; i < pictureCount; ++i) {
        const size_t a = static_cast<size_t>(2 * i);
        if (a + 1 >= grid->locations.size()) Matching::skipRound(set, "no two cells for a picture");
        addHalfAndHole(quiz.get(), objects[static_cast<size_t>(i)], grid->locations[a], fit, true);
        addHalfAndHole(quiz.get(), objects[static_cast<size_t>(i)], grid->locations[a + 1], fit, false);
    }
    return quiz.release();
}

void JoinThePiecesQuiz::createLayout() {
    const Vec2 o = Utilities::getVisibleOrigin();
    const Size v = Utilities::getVisibleSize();
    playArea = Rect(o.x + 0.218f * v.width, o.y + 0.035f * v.height, 0.56f * v.width, 0.8f * v.height);
    pictureCount = Utilities::getRandomNumberWithinRange(1, 3);
    const int total = kSliceRows * kSliceCols * pictureCount;
    // Rounding the root down gives the rows, and the division rounds up to give enough columns.
    // One picture means 2 cells in 1 row of 2; two pictures mean 4 cells in 2 rows of 2.
    const int gridRows = static_cast<int>(std::sqrt(static_cast<double>(total)));
    const int gridCols = (total + gridRows - 1) / gridRows;
    grid = Controls::LayoutHelper::getLocationsInGrid(playArea, Controls::LayoutGrid::Kind6, gridRows, gridCols);
    // Two cells mean a single picture, which may then grow to half the quiz area in each
    // direction. The cell positions stay as computed; just the size used for fitting changes.
    if (grid->locations.size() == 2) grid->cellSize = Size(0.5f * getQuizAreaSize().width, 0.5f * getQuizAreaSize().height);
}

// Adds the three records for one half. leftVisible selects which half is shown; the hole beside it
// takes the other half and carries that half's key.
void JoinThePiecesQuiz::addHalfAndHole(Schema::AttributeQuizSchema* quiz, RealWorldObjectSchema* object, const Vec2& cell,
                                       const Size& fit, bool leftVisible) {
    const Size half(object->width / 2, object->height);
    // Capped at 1, so a large half is shrunk to fit but a small one is not enlarged.
    const float scale = std::min(1.0f, Utilities::getScaleF(half, fit));
    const int shown = leftVisible ? 0 : 1;
    const int other = 1 - shown;

    AttributeSpriteSchema* piece = createPegSpriteSchema(halfUri(object, shown, 255), Matching::sliceKey(object->id, shown), cell);
    // Names the partner piece by its own URI, as the hole below names the partner hole, so the two
    // ways of joining one picture are linked.
    piece->attributes[HoleKeys::PeerUri] = halfUri(object, other, 255);
    piece->object = object;
    piece->scale = scale;
    piece->idleEffect = 2;
    piece->selector = "pictureHalf";

    // The hole lies one scaled half-width to the right of a left half, or to the left of a right
    // half. With a half 200 wide, scale 0.5 and the cell at x 300, the hole is centred at 400 and
    // the full picture midway at 350, covering 250 to 450 without a gap.
    const float d = leftVisible ? 1.0f : -1.0f;
    const Vec2 holeAt(cell.x + d * scale * half.width, cell.y);
    AttributeSpriteSchema* hole = createPegHoleSchema(halfUri(object, other, 0), Matching::sliceKey(object->id, other), holeAt);
    hole->attributes[HoleKeys::PeerUri] = halfUri(object, shown, 0);
    hole->scale = scale;
    hole->selector = "halfHole";

    AttributeSpriteSchema* whole = createDecorationSchema(object->imagePath, Vec2((cell.x + holeAt.x) / 2, cell.y));
    whole->scale = scale;
    whole->opacity = 0;
    // A picture has two full copies, one per hole. Since the two holes have different URIs, the
    // lookup finds the copy lying beside the half that stayed in place.
    whole->selector = hole->imageUri;
    whole->idleEffect = 2;

    quiz->spriteSchemas.push_back(piece);
    quiz->spriteSchemas.push_back(hole);
    quiz->spriteSchemas.push_back(whole);
}

void JoinThePiecesQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    if (backgroundNode) backgroundNode->setColor(Utilities::parseHexColor(Controls::ColorPicker::WHITE));
}

// Handles a half dropped on its hole. The hole's record and the peer are fetched before the peers
// are removed, so neither depends on what that step leaves behind.
void JoinThePiecesQuiz::onSolutionSpriteClicked(Node* half) {
    AttributeSpriteSchema* pieceRecord = getSchema(half);
    auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(half);
    AttributeSpriteSchema* holeRecord = sprite && sprite->boundHole ? getSchema(sprite->boundHole) : nullptr;
    Node* peer = pieceRecord && !pieceRecord->peers.empty() ? pieceRecord->peers.front() : nullptr;
    removePeerSolutionSprites(half, half);
    const std::vector<Node*> wholes =
        holeRecord ? Common::DomUtils::querySelectorAll(this, holeRecord->imageUri) : std::vector<Node*>();
    // Without a picture to reveal, the base handling runs at once, and the quiz is ended here if
    // nothing is pending, since completion is manual.
    if (wholes.empty()) {
        AttributeBasedQuizLayer::onSolutionSpriteClicked(half);
        if (pendingSolutions.empty()) callBaseQuizProcessingComplete(this);
        return;
    }
    if (peer) peer->removeAllChildren();
    half->removeAllChildren();
    // Hides the dragged half so that it does not show beneath the full picture while that fades in
    // and pulses.
    half->setOpacity(0);
    const std::string path =
        pieceRecord && pieceRecord->object ? resourceLoader->getAudio(pieceRecord->object->name) : std::string();
    joinPicture(wholes.front(), path);
}

// Plays the reveal: the name sounds after 0.8 seconds, the base handler runs after 1.7 and, for
// the last picture, the quiz completes after 1.8. The base handler receives the full picture, not
// the half that was dragged.
void JoinThePiecesQuiz::joinPicture(Node* whole, const std::string& audioPath) {
    whole->setLocalZOrder(20000);
    const float s = whole->getScale();
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(FadeIn::create(0.2f));
    steps.push_back(DelayTime::create(0.1f));
    steps.push_back(ScaleTo::create(0.5f, s + 0.2f));
    steps.push_back(CallFunc::create([audioPath] { playEffectFromFile(audioPath); }));
    steps.push_back(DelayTime::create(0.1f));
    steps.push_back(ScaleTo::create(0.5f, s));
    steps.push_back(DelayTime::create(0.3f));
    steps.push_back(CallFunc::create([this, whole] { callBaseOnSolutionSpriteClicked(this, whole); }));
    // Tested while the sequence is being built, not when it plays. Touches are turned off just for
    // the last picture; while another is pending, the child can go on dragging during the
    // animation.
    if (pendingSolutions.empty()) {
        disableTouches();
        steps.push_back(DelayTime::create(0.1f));
        steps.push_back(CallFunc::create([this] { callBaseQuizProcessingComplete(this); }));
    }
    whole->runAction(Sequence::create(steps));
}

}  // namespace Quiz
}  // namespace QvApp
