/*
 * Builds a round in which picture pieces are dragged onto tinted body segments, and plays a finale
 * once it is solved. getData opens the play set into currentSet, cuts four objects from a shuffled
 * pool and has createLayout set the grids and optionCount, which addOptionPieces and
 * addBodySegments then read. A piece and its segment are paired by two equal strings, the object's
 * customKey1 value and the tinted body uri, which both builders derive in the same way. The sound
 * stored on each segment is what onQuizProcessingComplete plays at the end.
 */
#include "games/matching/CaterpillarMatchQuiz.h"

#include <algorithm>
#include <memory>

#include "2d/Node.h"
#include "controls/LayoutHelper.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "games/matching/SequenceRounds.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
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
using RealWorld::RealWorldObjectMetaInfoStore;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

const char* const kBodyUri = "potsprite://colorsprite/?id=quizchrome_set1_caterpillar_body";
const char* const kShadow = "quizchrome_set1_caterpiller_shadow";
// The face takes the last of the five cells, which leaves 5 - 1 = 4 objects for the body.
constexpr int kUnit = CaterpillarMatchQuiz::SegmentCount - 1;

}  // namespace

CaterpillarMatchQuiz* CaterpillarMatchQuiz::create() { return createQuizLayer<CaterpillarMatchQuiz>(); }

// Pieces and segments both get their uri from here. A change made for only one of them would give
// a piece and its segment two different strings.
std::string CaterpillarMatchQuiz::colouredBodyUri(const std::string& colourCode) {
    Common::Url url(kBodyUri);
    url.addParam("colorcode", colourCode);
    url.addParam("opacity", "255");
    return url.getUri();
}

// Gives null when no play set opens; otherwise the caller takes over the new quiz record.
Schema::AttributeQuizSchema* CaterpillarMatchQuiz::getData() {
    const int repeatCount = Utilities::getRandomNumberWithinRange(2, 3);
    PlaySetChoice choice;
    choice.fullBleed = true;
    currentSet = openPlayData(choice).set;
    if (!currentSet) return nullptr;

    // The quiz's own copy of the catalogue set, shuffled: the catalogue keeps its order.
    std::vector<RealWorldObjectSchema*> pool = Matching::setObjects(currentSet->objectSrc, currentSet->excludeObjectIds);
    // The unit below is cut from the first kUnit entries without another check, so a smaller pool
    // must not get past this call.
    Matching::requireObjects(currentSet, pool.size(), kUnit, "caterpillar of four segments");
    std::shuffle(pool.begin(), pool.end(), Utilities::getRandomGenerator());
    RealWorldObjectSchema* shadow = objectStore->getObject(kShadow);
    // The shadow's imagePath is read further down with no second test, which relies on skipRound
    // not returning.
    if (!shadow) Matching::skipRound(currentSet, "the catalogue has no caterpillar shadow");

    // Has to run before the shuffle and the two builders, because it sets optionCount and the
    // grids they use.
    createLayout(pool.size());
    // The unit keeps the order in which the body is coloured. The pattern starts with the same
    // objects, so shuffling its front changes the order of the pieces and leaves the body alone.
    const std::vector<RealWorldObjectSchema*> unit(pool.begin(), pool.begin() + kUnit);
    std::vector<RealWorldObjectSchema*> pattern;
    for (int r = 0; r < repeatCount; ++r) pattern.insert(pattern.end(), unit.begin(), unit.end());
    // The pieces are offered out of the body's order, which would show the answer.
    shuffleOutOfOrder(pattern.begin(), pattern.begin() + optionCount);

    // Drawn from the offered pieces, so the word in the question and its audio belongs to an
    // object on the screen.
    const int k = Utilities::getRandomNumberWithinRange(0, optionCount);
    const std::string value = objectStore->getObjectProperty(pattern[static_cast<size_t>(k)], currentSet->customKey1);
    auto* loader = Common::ResourceLoader::getInstance();
    const std::string word = loader->getLocString(value);
    auto quiz = std::make_unique<Schema::AttributeQuizSchema>();
    quiz->backgroundUri = currentSet->bgImg;
    quiz->questionText = loader->format(loader->getLocString(currentSet->question), word);
    quiz->questionBarColor = currentSet->qsBgColor;
    quiz->questionAudio = loader->getAudio(loader->format(currentSet->bgMusic, word));

    addOptionPieces(quiz.get(), pattern);
    addBodySegments(quiz.get(), unit);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);

    const Rect box(caterpillarRect.origin, caterpillarRect.size);
    const float cellWidth = caterpillarGrid->cellSize.width;
    // The face fills the last cell, so the middle of the four body cells lies half a cell left of
    // the middle of the box.
    AttributeSpriteSchema* shade = createStaticSpriteSchema(
        shadow->imagePath, Vec2(box.getMidX() - 0.5f * cellWidth, box.getMidY() - 0.65f * cellWidth));
    shade->fitSize = caterpillarGrid->cellSize * 4.0f;
    quiz->spriteSchemas.push_back(shade);
    return quiz.release();
}

// In an area 480 wide and 600 high the options strip runs from 460 to 550 above the origin and the
// caterpillar from 60 to 460 across, which is 80 for each of the five cells.
void CaterpillarMatchQuiz::createLayout(size_t objectCount) {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    optionCount = static_cast<int>(std::min<size_t>(objectCount, 4));
    optionsRect = Rect(o.x - 15, o.y + a.height - 0.15f * a.height - 50, a.width + 30, 0.15f * a.height);
    // The row count is rounded up: four options give (4 + 3) / 4 = 1 row.
    optionsGrid = Controls::LayoutHelper::getLocationsInGrid(optionsRect, Controls::LayoutGrid::Kind6, (optionCount + 3) / 4, 4);
    caterpillarRect = Rect(o.x + 40 + 20, o.y, a.width - 40 - 40, 150);
    caterpillarGrid = Controls::LayoutHelper::getLocationsInGrid(caterpillarRect, Controls::LayoutGrid::Kind6, 1, SegmentCount);
    segmentSize = Matching::Caterpillar::segmentSize(caterpillarGrid->cellSize);
}

void CaterpillarMatchQuiz::addOptionPieces(Schema::AttributeQuizSchema* quiz, const std::vector<RealWorldObjectSchema*>& pattern) {
    auto* loader = Common::ResourceLoader::getInstance();
    for (int i = 0; i < optionCount && i < static_cast<int>(optionsGrid->locations.size()); ++i) {
        RealWorldObjectSchema* object = pattern[static_cast<size_t>(i)];
        const std::string v = objectStore->getObjectProperty(object, currentSet->customKey1);
        const std::string cc = objectStore->getObjectProperty(object, RealWorldObjectMetaInfoStore::property_colorcode);
        AttributeSpriteSchema* piece =
            createDarkHolePegSchema(object->imagePath, v, colouredBodyUri(cc), optionsGrid->locations[static_cast<size_t>(i)]);
        piece->scale = 0.8f;
        piece->horizontalMotionType = 18;
        piece->verticalMotionType = 18;
        piece->fitSize = optionsGrid->cellSize;
        piece->touchEndAudio = loader->getAudio(v);
        piece->object = object;
        piece->selector = "caterpillarPiece";
        quiz->spriteSchemas.push_back(piece);
    }
}

void CaterpillarMatchQuiz::addBodySegments(Schema::AttributeQuizSchema* quiz, const std::vector<RealWorldObjectSchema*>& unit) {
    auto* loader = Common::ResourceLoader::getInstance();
    const std::vector<Vec2>& cells = caterpillarGrid->locations;
    // Stops one cell early to keep the last one for the face: with five cells i runs from 0 to 3.
    for (size_t i = 0; i + 1 < cells.size() && i < unit.size(); ++i) {
        const std::string v = objectStore->getObjectProperty(unit[i], currentSet->customKey1);
        const std::string cc = objectStore->getObjectProperty(unit[i], RealWorldObjectMetaInfoStore::property_colorcode);
        // This grid has no height or width, so its landing points gather at the cell's own
        // position.
        Controls::GridSchema* points = Controls::LayoutHelper::getLocationsInGrid(cells[i], 0, 0, Controls::LayoutGrid::Kind6, 3, 3);
        AttributeSpriteSchema* segment = createDarkHoleSchema(colouredBodyUri(cc), v, cells[i], points);
        segment->zOrder = 501;
        segment->fitSize = segmentSize;
        segment->isClickable = true;
        segment->isSilent = true;
        segment->raisesWhileDragging = false;
        segment->selector = Matching::Caterpillar::BodyPartSelector;
        // Kept for the finale, which reads it back from the segment's record.
        segment->touchEndAudio = loader->getAudio(v);
        quiz->spriteSchemas.push_back(segment);
    }
    quiz->spriteSchemas.push_back(Matching::Caterpillar::createFaceSchema(cells.back()));
}

// The records' positions are built from the quiz area's origin, so they are used as they stand.
void CaterpillarMatchQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void CaterpillarMatchQuiz::onSolutionSpriteClicked(Node* node) {
    node->setColor(Color3B(220, 220, 220));
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

// The flag is set before the animation starts and is not cleared here, so a repeated call cannot
// start a second finale over the first.
void CaterpillarMatchQuiz::onQuizProcessingComplete() {
    if (celebrating) return;
    celebrating = true;
    // The callback captures nothing and so holds no pointer to the layer; a part without a record
    // simply makes no sound.
    Matching::Caterpillar::swellAndWiggle(this, [](Node* part) {
        if (AttributeSpriteSchema* record = getSchema(part)) playEffectFromFile(record->touchEndAudio);
    });
}

}  // namespace Quiz
}  // namespace QvApp
