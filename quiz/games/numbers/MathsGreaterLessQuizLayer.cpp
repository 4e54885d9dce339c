/*
 * Builds and runs a round that compares two boxes of pictures. getData fixes two positions, draws
 * two counts and makes one record per box, plus an off-screen hole that shares the match value of
 * the right box; loadView then hands the records to the picture boxes. A box's count, position and
 * match value all go by the same index, so that index has to mean the same box in each step. Taps
 * end in the shared right and wrong answer routines of PictureBoxes.
 */
#include "games/numbers/MathsGreaterLessQuizLayer.h"

#include <algorithm>

#include "base/Log.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const More = "more";
const char* const Fewer = "fewer";
const char* const MatchKey = "AnswerItem";
constexpr float BoxSide = 150.0f;
constexpr int BoxZOrder = 0;
const cocos2d::Vec2 HiddenHolePosition(-1000, -1000);
}  // namespace

MathsGreaterLessQuizLayer* MathsGreaterLessQuizLayer::create() { return createQuizLayer<MathsGreaterLessQuizLayer>(); }

std::string MathsGreaterLessQuizLayer::comparisonWordOf(const std::string& setId) {
    return setId == Fewer ? Fewer : More;
}

// The upper end of a range is exclusive, so the bands are 1 to 5 and 6 to 9. The band comes from a
// draw of 1 to 9, of which the values 6 to 9 select the upper one.
std::vector<int> MathsGreaterLessQuizLayer::drawCounts() {
    const bool upper = Utilities::getRandomNumberWithinRange(1, 10) > 5;
    const int lo = upper ? 6 : 1;
    const int hi = upper ? 10 : 6;
    const int first = Utilities::getRandomNumberWithinRange(lo, hi);
    // Equal counts would leave no right box, so the second is redrawn until it differs.
    int second = Utilities::getRandomNumberWithinRange(lo, hi);
    while (second == first) second = Utilities::getRandomNumberWithinRange(lo, hi);
    return {first, second};
}

// For "fewer" with counts 3 and 5, 3 < 5 gives index 0; for "more" the same pair gives 1. Equal
// counts would give 1 for either word, so the result relies on drawCounts returning two different
// numbers.
int MathsGreaterLessQuizLayer::answerIndex(const std::string& word, const std::vector<int>& counts) {
    if (counts.size() < 2) return 0;
    if (word == Fewer) return counts[0] < counts[1] ? 0 : 1;
    return counts[0] > counts[1] ? 0 : 1;
}

void MathsGreaterLessQuizLayer::computeContainerPositions() {
    containerPositions.clear();
    const cocos2d::Vec2 o = Utilities::getVisibleOrigin();
    const cocos2d::Size v = Utilities::getVisibleSize();
    const float y = o.y + 0.5f * v.height;
    containerPositions = {cocos2d::Vec2(o.x + 0.25f * v.width, y), cocos2d::Vec2(o.x + 0.75f * v.width, y)};
    // The first count takes the first position, so the shuffle decides which side it appears on.
    std::shuffle(containerPositions.begin(), containerPositions.end(), Utilities::getRandomGenerator());
}

Schema::AttributeQuizSchema* MathsGreaterLessQuizLayer::getData() {
    computeContainerPositions();
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    quizData = play.fresh;
    const QuizSet& set = *play.set;
    const std::string image = PictureBoxes::drawSetPicture(ClassName, set);
    if (image.empty()) return nullptr;
    comparisonWord = comparisonWordOf(getLaunchInfo() ? getLaunchInfo()->setId : getOwnLaunchInfo().setId);

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->questionBarColor = set.qsBgColor;
    // The set's question is a pattern that the word completes to an id; that one id finds both the
    // text and the audio.
    const std::string questionId = loader->format(set.question, comparisonWord);
    quiz->questionText = loader->getLocString(questionId);
    quiz->questionAudio = loader->getAudio(questionId);

    const std::vector<int> counts = drawCounts();
    const int answer = answerIndex(comparisonWord, counts);
    for (int i = 0; i < 2; ++i) {
        auto* record = new Schema::AttributeSpriteSchema();
        record->imageUri = image;
        record->number = counts[static_cast<size_t>(i)];
        record->position = containerPositions[static_cast<size_t>(i)];
        record->attributes[MatchKey] = Utilities::itos(i);
        record->selector = "countBox";
        if (i == answer) {
            // Cloned only after the match value is set, so the hole and the right box agree on it.
            // The hole itself is kept far off the screen and without a selector.
            Schema::AttributeSpriteSchema* hole = record->clone();
            hole->position = HiddenHolePosition;
            hole->isHole = true;
            hole->selector.clear();
            quiz->spriteSchemas.push_back(hole);
        }
        quiz->spriteSchemas.push_back(record);
    }
    quiz->matchKeys = {MatchKey};
    setAnalyticsIds(set.id, comparisonWord, "");
    return quiz;
}

void MathsGreaterLessQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) { createContainers(quiz); }

void MathsGreaterLessQuizLayer::createContainers(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    boxes.placeBoxes(this, quiz, BoxSide, BoxZOrder);
    for (cocos2d::Node* hole : holes) hole->setAnchorPoint(cocos2d::Vec2::ZERO);
}

void MathsGreaterLessQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) { PictureBoxes::answeredRight(this, node); }

void MathsGreaterLessQuizLayer::onNonSolutionSpriteClicked(cocos2d::Node*) { PictureBoxes::answeredWrong(this); }

}  // namespace Quiz
}  // namespace QvApp
