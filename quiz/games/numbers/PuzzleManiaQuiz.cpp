/*
 * Sets a two-piece jigsaw in which the child counts the objects on the right half and drags in the
 * left half bearing that number. getData draws answer_, checks that the catalogue can supply the
 * pictures and enough objects, and works out the rectangles and grids. The three create methods
 * then read those members to make the option pieces, the board and the counted objects. answer_
 * links them: it decides which piece matches the hole, how many objects appear and which number is
 * spoken.
 */
#include "games/numbers/PuzzleManiaQuiz.h"

#include <algorithm>
#include <set>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const Picture = "background_medium_set1_sea";
const char* const Frame = "quizchrome_set1_jigsaw_mask_set1_frame";
const char* const RightMask = "quizchrome_set1_jigsaw_mask_set1_0_1";
const char* const LeftMask = "quizchrome_set1_jigsaw_mask_set1_0_0";
const char* const RightBorder = "quizchrome_set1_jigsaw_mask_set1_0_1_border";
const char* const LeftBorder = "quizchrome_set1_jigsaw_mask_set1_0_0_border";
// The hole and the right piece carry this value, while the other piece carries NoMatch. Matching
// needs just that the first two are equal and the third differs, so the spelling of NoMatch has no
// effect.
const char* const PegValue = "pegholehash";
const char* const NoMatch = "non_matchig_key";
const char* const OptionNumber = "number_set8_x_large_{0}";
constexpr int OptionCount = 2;
}  // namespace

PuzzleManiaQuiz* PuzzleManiaQuiz::create() { return createQuizLayer<PuzzleManiaQuiz>(); }

// The fixed 1, 2, 0 leave colIndex to choose the half: the callers pass 0 for left pieces and 1
// for the right one. The border is added to the finished address as an extra parameter.
std::string PuzzleManiaQuiz::pieceUri(const std::string& bgId, const std::string& maskId, const std::string& imgId,
                                      const std::string& bgColour, int colIndex, const std::string& borderId) {
    Common::Url url(Common::PotpourriSprite::getJigsawSpriteUri(bgId, maskId, imgId, bgColour, 1, 2, 0, colIndex));
    url.addParam("borderId", borderId);
    return url.getUri();
}

Schema::AttributeQuizSchema* PuzzleManiaQuiz::getData() {
    setPanelAdWanted(true);
    QuizPlayData opened = openPlayData(linkedPlaySet(*this, true));
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    Schema::RealWorldTypeSchema* set =
        objectStore->getSetWithoutObjectIds(currentSet_->objectSrc, currentSet_->excludeObjectIds);
    // Checking the six pictures first lets the later code read the image paths of Frame and
    // RightMask without testing for null.
    for (const char* id : {Picture, Frame, RightMask, LeftMask, RightBorder, LeftBorder}) {
        if (!objectStore->getObject(id)) {
            cocos2d::log("%s: the picture \"%s\" is not in the catalogue; the quiz is skipped", ClassName, id);
            return nullptr;
        }
    }
    // The upper bound is exclusive, hence the + 1 that lets MaxNumber itself be drawn.
    answer_ = Utilities::getRandomNumberWithinRange(MinNumber, MaxNumber + 1);
    // createCountObjects takes a different list entry for each counted object. If 7 is drawn and
    // the set has 6 objects, the quiz is skipped rather than showing a wrong count.
    if (!set || static_cast<int>(set->objects.size()) < answer_) {
        cocos2d::log("%s: set \"%s\" has fewer objects of \"%s\" than the %d to count; the quiz is skipped", ClassName,
                     currentSet_->id.c_str(), currentSet_->objectSrc.c_str(), answer_);
        return nullptr;
    }
    // The catalogue's cached list keeps its order: the play counts a shuffled copy.
    objects_ = set->objects;
    std::shuffle(objects_.begin(), objects_.end(), Utilities::getRandomGenerator());

    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->questionText = resourceLoader->getLocString(currentSet_->question);
    quiz->questionAudio = resourceLoader->getAudio(currentSet_->bgMusic);
    // Gives 1, 2 or 3, which is put into the set's background name template.
    const int variant = Utilities::getRandomNumberWithinRange(1, 3 + 1);
    quiz->backgroundUri = Utilities::format(currentSet_->bgImg, Utilities::itos(variant));

    optionAreaRatio_ = Utilities::isAspect4by3() ? 0.3f : 0.35f;
    computeQuizAreaRect();
    const cocos2d::Rect& a = quizAreaRect_;
    // The options' column keeps its right edge and starts right of the home button's corner.
    const float optionsEnd = a.origin.x + a.size.width * optionAreaRatio_;
    // Moving only the start makes the column narrower. With the area starting at 30 and the
    // options ending at 380, a button corner reaching to 80 gives a column 300 wide instead of
    // 350.
    const float optionsStart = std::max(a.origin.x, Utilities::getVisibleOrigin().x + buttonCornerSize().width);
    optionAreaRect_ = cocos2d::Rect(optionsStart, a.origin.y, optionsEnd - optionsStart, a.size.height);
    optionGrid_ =
        Controls::LayoutHelper::getLocationsInGrid(optionAreaRect_, Controls::LayoutGrid::Kind6, OptionCount, 1);
    const cocos2d::Size frame = Utilities::getSpriteDimensions(objectStore->getObject(Frame)->imagePath);
    // The board begins where the options end. It takes three quarters of the frame picture's
    // width, so a frame 800 wide gives 600, shared by two columns.
    boardRect_ = cocos2d::Rect(optionsEnd, a.origin.y, 0.75f * frame.width, frame.height);
    boardGrid_ = Controls::LayoutHelper::getLocationsInGrid(boardRect_, Controls::LayoutGrid::Kind6, 1, 2);
    // The braces evaluate left to right, so the records are listed as options, board, counted
    // objects. The grids, boardRect_ and objects_ must be set by now, because the three methods
    // read them.
    for (const auto& part : {createOptionPieces(), createBoardPieces(), createCountObjects()})
        quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), part.begin(), part.end());
    quiz->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, currentSet_->objectSrc, Utilities::itos(answer_));
    return quiz;
}

void PuzzleManiaQuiz::computeQuizAreaRect() {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    // Margins of 3% at each side and 10% above and below: an area of 1000 by 600 leaves 940 by
    // 480, starting 30 in and 60 up.
    quizAreaRect_ = cocos2d::Rect(o.x + 0.03f * area.width, o.y + 0.1f * area.height, (1 - 2 * 0.03f) * area.width,
                                  (1 - 2 * 0.1f) * area.height);
}

std::vector<Schema::AttributeSpriteSchema*> PuzzleManiaQuiz::createOptionPieces() {
    // Starting from the answer guarantees that it is among the options. The set ignores
    // duplicates: with answer 4, drawing 4 again changes nothing, and drawing 7 ends the loop.
    // MinNumber and MaxNumber must differ, or a second number would never be found.
    std::set<int> drawn = {answer_};
    while (static_cast<int>(drawn.size()) < OptionCount)
        drawn.insert(Utilities::getRandomNumberWithinRange(MinNumber, MaxNumber + 1));
    std::vector<int> numbers(drawn.begin(), drawn.end());
    // A std::set is sorted, so without this shuffle the smaller number would always come first.
    std::shuffle(numbers.begin(), numbers.end(), Utilities::getRandomGenerator());
    std::vector<Schema::AttributeSpriteSchema*> pieces;
    for (size_t k = 0; k < numbers.size(); ++k) {
        const int n = numbers[k];
        auto* piece = createPegSpriteSchema(
            pieceUri(Picture, LeftMask, Utilities::format(OptionNumber, Utilities::itos(n)), "", 0, LeftBorder),
            n == answer_ ? PegValue : NoMatch, optionGrid_->locations[k]);
        piece->fitSize = optionGrid_->cellSize * 0.8f;
        // The first piece tilts by -10 and the second by 10. The placed rotation of 0 agrees with
        // the hole, which is given no tilt.
        piece->rotation = k % 2 == 0 ? -10 : 10;
        piece->placedRotation = 0;
        piece->selectedScale = 1.0f;
        piece->selector = "optionPiece";
        piece->number = n;
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<Schema::AttributeSpriteSchema*> PuzzleManiaQuiz::createBoardPieces() {
    // Uses the same mask, border and column as the option pieces, so the grey gap has their
    // outline.
    auto* hole = createPegHoleSchema(pieceUri(Frame, LeftMask, "", Controls::ColorPicker::GREY, 0, LeftBorder),
                                     PegValue, boardGrid_->locations[0]);
    hole->selector = "hole";
    auto* right =
        createStaticSpriteSchema(pieceUri(Picture, RightMask, "", "", 1, RightBorder), boardGrid_->locations[1]);
    right->selector = "rightHalf";
    return {hole, right};
}

std::vector<Schema::AttributeSpriteSchema*> PuzzleManiaQuiz::createCountObjects() {
    const cocos2d::Size r = Utilities::getSpriteDimensions(objectStore->getObject(RightMask)->imagePath);
    const cocos2d::Rect& b = boardRect_;
    // The objects go on the right half: the area starts 12 past the board's middle and leaves 5
    // free at the bottom and top. A board 600 by 400 at x 380 gives x 692 and height 390.
    const cocos2d::Rect area(b.origin.x + b.size.width / 2 + 12, b.origin.y + 5, 0.75f * r.width,
                             b.size.height - 2 * 5);
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGridForNumberOfItems(area, answer_);
    std::vector<Schema::AttributeSpriteSchema*> counted;
    // The second bound guards against a grid with fewer places than answer_. objects_ needs no
    // such test, as getData refused sets that are too small.
    for (int k = 0; k < answer_ && static_cast<size_t>(k) < grid->locations.size(); ++k) {
        auto* object = createStaticSpriteSchema(objects_[static_cast<size_t>(k)]->imagePath,
                                                grid->locations[static_cast<size_t>(k)]);
        object->fitSize = grid->cellSize * 0.85f;
        object->selector = "countedObject";
        counted.push_back(object);
    }
    return counted;
}

// The records hold positions already worked out from the quiz area, so the loader for absolute
// positions is used.
void PuzzleManiaQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// Speaks the number that was counted, for example "number_7" when answer_ is 7. The base handling
// is called explicitly at the end, because this override replaces it.
void PuzzleManiaQuiz::onSolutionSpriteClicked(cocos2d::Node* piece) {
    showSparkle(piece);
    playAudioById("number_" + Utilities::itos(answer_));
    callBaseOnSolutionSpriteClicked(this, piece);
}

}  // namespace Quiz
}  // namespace QvApp
