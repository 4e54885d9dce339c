/*
 * Builds a caterpillar whose body segments carry a run of ordered objects, and reveals the hidden
 * ones as their segments are tapped. getData has createLayout fix the cells, the segment size and
 * the gaps, then createCaterpillar turns them into sprite records. For a gap the segment's
 * objectId equals the hidden object's selector; loadView hides the object by that name and the tap
 * handler finds it again by the same name. When the quiz is complete, the segments are animated
 * and spoken once.
 */
#include "games/matching/SequenceCrawlQuiz.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "2d/ActionInterval.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "games/matching/SequenceRounds.h"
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

namespace {

const char* const kBody = "quizchrome_set1_caterpillar_body";
const char* const kTail = "common/chrome/quiz/caterpillar_tail.png";

}  // namespace

SequenceCrawlQuiz* SequenceCrawlQuiz::create() { return createQuizLayer<SequenceCrawlQuiz>(); }

// Straight-line distance between two colours in RGB space: red against black is 255, black against
// white about 441.7.
float SequenceCrawlQuiz::colourDistance(const std::string& a, const std::string& b) {
    const Color3B x = Utilities::parseHexColor(a);
    const Color3B y = Utilities::parseHexColor(b);
    const float dr = static_cast<float>(x.r) - y.r, dg = static_cast<float>(x.g) - y.g, db = static_cast<float>(x.b) - y.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// For a red object (255,0,0) and the palette (200,0,0), (255,128,0), (0,255,0) the distances are
// 55, 128 and about 361, so the third colour is the first to reach 150. With only the first two
// left, none reaches it and the second wins as the farthest. An empty palette gives an empty
// result.
std::vector<std::string> SequenceCrawlQuiz::segmentColours(const std::vector<std::string>& objectColours,
                                                           const std::vector<std::string>& colours) {
    std::vector<std::string> chosen;
    if (colours.empty()) return chosen;
    std::vector<bool> taken(colours.size(), false);
    for (const std::string& own : objectColours) {
        // Starting over once every colour is taken guarantees an untaken one below, so
        // farthestIndex is always set when it is needed.
        if (std::find(taken.begin(), taken.end(), false) == taken.end()) taken.assign(colours.size(), false);
        size_t pick = colours.size();
        float farthest = -1.0f;
        size_t farthestIndex = colours.size();
        for (size_t c = 0; c < colours.size(); ++c) {
            if (taken[c]) continue;
            // An unknown object colour counts as just far enough, so the segment takes the first
            // free colour.
            const float distance = own.empty() ? LeastColourDistance : colourDistance(own, colours[c]);
            if (distance >= LeastColourDistance) {
                pick = c;
                break;
            }
            if (distance > farthest) {
                farthest = distance;
                farthestIndex = c;
            }
        }
        if (pick == colours.size()) pick = farthestIndex;
        taken[pick] = true;
        chosen.push_back(colours[pick]);
    }
    return chosen;
}

Schema::AttributeQuizSchema* SequenceCrawlQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    const QuizSet* set = openPlayData(choice).set;
    if (!set) return nullptr;
    std::vector<Schema::RealWorldObjectSchema*> objects = Matching::setObjects(set->objectSrc);

    // Must run before createCaterpillar, which reads the grid, segment size and gaps set here.
    createLayout();
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*set));
    const Matching::SequenceStretch stretch = Matching::chooseSequence(objects, SegmentCount - 1);
    Matching::requireObjects(set, stretch.sequence.size(), SegmentCount - 1, "caterpillar of five segments");
    // createCaterpillar uses this object's image path without a check of its own.
    if (!objectStore->getObject(kBody)) Matching::skipRound(set, "the catalogue has no caterpillar body");
    createCaterpillar(quiz.get(), stretch.sequence);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);
    return quiz.release();
}

void SequenceCrawlQuiz::createLayout() {
    const Vec2 o = getQuizAreaOrigin();
    const float w = getQuizAreaSize().width;
    // Leaves 60 free at the left, where the tail goes, and 20 at the right: 60 + (w - 80) ends at
    // w - 20.
    crawlRect = Rect(o.x + 40 + 20, o.y, w - 40 - 2 * 20, 150);
    grid = Controls::LayoutHelper::getLocationsInGrid(crawlRect, Controls::LayoutGrid::Kind6, 1, SegmentCount);
    segmentSize = Matching::Caterpillar::segmentSize(grid->cellSize);
    // The face's cell never hides an object: gaps are drawn among the five body segments.
    gaps = Matching::chooseGaps(GapCount, SegmentCount - 1);
}

void SequenceCrawlQuiz::createCaterpillar(Schema::AttributeQuizSchema* quiz,
                                          const std::vector<Schema::RealWorldObjectSchema*>& sequence) {
    const std::vector<Vec2>& cells = grid->locations;
    std::vector<std::string> colours = Controls::ColorPicker::getInstance()->getRandUISafeColorList();
    colours.erase(std::remove(colours.begin(), colours.end(), Controls::ColorPicker::YELLOW), colours.end());
    std::shuffle(colours.begin(), colours.end(), Utilities::getRandomGenerator());
    // Each segment's colour stands apart from its object's, so the object stays readable on it.
    std::vector<std::string> objectColours;
    // The last cell is left for the face: six cells and five objects give i = 0 to 4. The loop
    // that builds the sprites has the same bounds, so colour i belongs to segment i.
    for (size_t i = 0; i + 1 < cells.size() && i < sequence.size(); ++i) {
        const Schema::RealWorldObjectSchema* object = sequence[i];
        objectColours.push_back(!object->colorCode.empty()   ? object->colorCode
                                : !object->colorName.empty() ? Controls::ColorPicker::getInstance()->getColorCode(object->colorName)
                                                             : std::string());
    }
    colours = segmentColours(objectColours, colours);
    const std::string bodyImage = objectStore->getObject(kBody)->imagePath;
    auto* loader = Common::ResourceLoader::getInstance();

    for (size_t i = 0; i + 1 < cells.size() && i < sequence.size(); ++i) {
        const std::string name = sequence[i]->name;
        AttributeSpriteSchema* body = createSpriteSchemaFromSource(bodyImage, cells[i]);
        body->zOrder = 501;
        body->fitSize = segmentSize;
        body->isClickable = false;
        body->raisesWhileDragging = false;
        body->objectId = name;
        // The colour list is empty when the palette was; the segment then keeps its untinted
        // default.
        if (i < colours.size()) body->color = Utilities::parseHexColor(colours[i]);
        body->selector = Matching::Caterpillar::BodyPartSelector;
        body->touchEndAudio = loader->getAudio(name);
        body->idleEffect = 2;

        AttributeSpriteSchema* item = createSpriteSchemaFromSource(sequence[i]->imagePath, cells[i]);
        item->zOrder = 503;
        item->isClickable = false;
        // The object reads at half the segment's size: its own picture at 0.6 left the medium
        // numerals a small mark in the middle of a large coloured segment.
        item->fitSize = segmentSize * 0.5f;
        item->idleEffect = 2;
        // In a gap the segment, not the object, is what the child taps. The object starts at
        // opacity 0 so that the later fade begins from nothing, and its selector is the name that
        // the segment holds as objectId.
        if (std::find(gaps.begin(), gaps.end(), static_cast<int>(i)) != gaps.end()) {
            body->isSolution = true;
            body->isClickable = true;
            item->opacity = 0;
            item->selector = name;
            hiddenItems.push_back(name);
        }
        quiz->spriteSchemas.push_back(body);
        quiz->spriteSchemas.push_back(item);
    }
    quiz->spriteSchemas.push_back(Matching::Caterpillar::createFaceSchema(cells.back()));
    // Centred 10 inside the first segment's left edge and 20 below its middle; with zOrder 500 it
    // lies behind the segments at 501.
    AttributeSpriteSchema* tail =
        createSpriteSchemaFromSource(kTail, Vec2(cells.front().x - segmentSize.width / 2 + 10, cells.front().y - 20));
    tail->zOrder = 500;
    tail->isClickable = false;
    tail->idleEffect = 2;
    quiz->spriteSchemas.push_back(tail);
}

// A hidden object is left out of the scene until its segment is tapped: lying over the segment, it
// would take the touch meant for the segment.
void SequenceCrawlQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    // The sprites have to exist before the selectors below can find them.
    loadViewWithAbsolutePositions(this, quiz);
    for (const std::string& name : hiddenItems)
        if (Node* item = Common::DomUtils::querySelector(this, name)) item->setVisible(false);
}

void SequenceCrawlQuiz::onSolutionSpriteClicked(Node* node) {
    // A filled segment takes no second tap.
    if (auto* segment = dynamic_cast<AttributeQuizBaseSprite*>(node)) segment->clickable = false;
    AttributeSpriteSchema* record = getSchema(node);
    if (Node* item = record ? Common::DomUtils::querySelector(this, record->objectId) : nullptr) {
        // Both steps are needed: loadView made the object invisible, and its opacity of 0 is
        // raised only by the fade.
        item->setVisible(true);
        item->runAction(FadeIn::create(1.0f));
    }
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void SequenceCrawlQuiz::onQuizProcessingComplete() {
    // A repeated call does nothing, so the segments are not animated and spoken twice over.
    if (celebrating) return;
    celebrating = true;
    Matching::Caterpillar::swellAndWiggle(this, [](Node* part) {
        if (AttributeSpriteSchema* record = getSchema(part)) playAudioById(record->objectId);
    });
    disableTouches();
}

}  // namespace Quiz
}  // namespace QvApp
