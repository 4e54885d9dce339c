/*
 * Sets a sum or difference of two small numbers, shown as boxes of pictures, with three answers to
 * choose from. getData() fixes the positions, draws the question and turns each operand and option
 * into a sprite schema; loadView() then places the boxes and adds the operator and equals signs.
 * The question member links the two steps, since the sign's picture is chosen from the operation
 * drawn in getData(). A right answer is recognised by an unseen hole that shares its match key,
 * and taps are passed on to PictureBoxes.
 */
#include "games/numbers/MathsAddSubtractQuizLayer.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "2d/Sprite.h"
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
// These words do several jobs: they are compared with the launch's set id, name the sign's picture
// file and go into the analytics, so changing one affects all three.
const char* const Addition = "addition";
const char* const Subtraction = "subtraction";
const char* const MatchKey = "matchkey";
const char* const QuestionBarColour = "003366";
const char* const EqualsImage = "common/symbols/equal.png";
constexpr float BoxSide = 140.0f;
constexpr float OperandScale = 0.6f;
constexpr float OptionScale = 0.5f;
constexpr int BoxZOrder = 100;
// Far outside the screen, so the hole that marks the right answer is not seen.
const cocos2d::Vec2 HiddenHolePosition(-1000, -1000);
}  // namespace

MathsAddSubtractQuizLayer* MathsAddSubtractQuizLayer::create() { return createQuizLayer<MathsAddSubtractQuizLayer>(); }

// The upper bound is left out: 1 to 9 without 4 picks among 1, 2, 3, 5, 6, 7 and 8. Collecting the
// free values first gives each an equal chance and avoids repeated draws.
int MathsAddSubtractQuizLayer::getRandomNumberExcluding(int lo, int hi, const std::vector<int>& excluded) {
    // Only values of the range that are not excluded can come out; none left gives lo.
    std::vector<int> free;
    for (int v = lo; v < hi; ++v)
        if (std::find(excluded.begin(), excluded.end(), v) == excluded.end()) free.push_back(v);
    if (free.empty()) return lo;
    return free[static_cast<size_t>(Utilities::getRandomNumberWithinRange(0, static_cast<int>(free.size())))];
}

// With upper bounds left out, as the index in getRandomNumberExcluding() requires, the first
// number is 1 to 5 and the second 1 to 4. Sums therefore stop at 9. An operation other than the
// two known words, including an empty one, is settled by an even draw.
MathsQuestion MathsAddSubtractQuizLayer::generateQuestion(const std::string& operation) {
    MathsQuestion q;
    const int a = Utilities::getRandomNumberWithinRange(1, 6);
    // Equal numbers are redrawn, which keeps a difference from being 0.
    int b = Utilities::getRandomNumberWithinRange(1, 5);
    while (b == a) b = Utilities::getRandomNumberWithinRange(1, 5);
    q.operands = {a, b};
    if (operation == Addition || operation == Subtraction)
        q.operation = operation;
    else
        q.operation = Utilities::getRandomNumberWithinRange(0, 2) == 0 ? Addition : Subtraction;
    if (q.operation == Addition) {
        q.answer = a + b;
    } else {
        // The larger number goes first, in the data and hence on the screen, so the answer is
        // positive: 2 and 5 become 5 - 2 = 3.
        std::sort(q.operands.begin(), q.operands.end(), std::greater<int>());
        q.answer = q.operands[0] - q.operands[1];
    }
    q.options = {q.answer};
    // The growing list is itself the exclusion list, so the second wrong option differs from the
    // answer and from the first wrong one. Eight values with at most two excluded leave plenty, so
    // the fallback to the lower bound is not reached here.
    for (int i = 0; i < 2; ++i) q.options.push_back(getRandomNumberExcluding(1, 9, q.options));
    std::shuffle(q.options.begin(), q.options.end(), Utilities::getRandomGenerator());
    return q;
}

void MathsAddSubtractQuizLayer::computeLayoutPositions() {
    // The positions are worked out once per layer. A second pass would append three more entries
    // to optionPositions.
    if (!operandPositions.empty()) return;
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const double w = getQuizAreaSize().width;
    const double h = getQuizAreaSize().height;
    // The width is cut into thirds. For an area 1000 wide starting at 0, the operands stand at 165
    // and 495, the operator between them at 330, and the options at 830 if the buttons leave room.
    const double x1 = o.x + 0.33 * w, x2 = o.x + 0.66 * w, x3 = o.x + w;
    const auto at = [](double x, double y) { return cocos2d::Vec2(static_cast<float>(x), static_cast<float>(y)); };
    equalsPosition = at(x2, o.y + 0.5 * h);
    operandPositions = {at(o.x + (x1 - o.x) * 0.5, o.y + 0.5 * h), at(x1 + (x2 - x1) * 0.5, o.y + 0.5 * h)};
    operatorPosition = (operandPositions[0] + operandPositions[1]) / 2;
    // The answer column stands in the middle of the last third, but never so far right that the
    // bottom box slips under the next and hint buttons (a narrow 4:3 screen has little room there).
    constexpr double Gap = 4.0;
    const double rightmost = Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width -
                             buttonCornerSize().width - BoxSide * OptionScale / 2 - Gap;
    const double optionX = std::min(x2 + (x3 - x2) * 0.5, rightmost);
    for (double band : {0.165, 0.495, 0.825}) optionPositions.push_back(at(optionX, o.y + band * h));
    // The equals sign keeps to the middle of the gap between the sum and a column moved in.
    const double sumRight = operandPositions[1].x + BoxSide * OperandScale / 2;
    // With the options at 830 the gap runs from 537 to 795; its middle, 666, lies beyond 660, so
    // the sign stays at 660. If the column is moved in to 780, the middle is 641 and the sign
    // moves there.
    equalsPosition.x = static_cast<float>(std::min(x2, (sumRight + optionX - BoxSide * OptionScale / 2) / 2));
}

Schema::AttributeQuizSchema* MathsAddSubtractQuizLayer::getData() {
    computeLayoutPositions();
    QuizPlayData play = openOwnPlayData(QuizFileName);
    if (!play) return nullptr;
    quizData = play.fresh;
    const QuizSet& set = *play.set;
    const std::string image = PictureBoxes::drawSetPicture(ClassName, set);
    if (image.empty()) return nullptr;
    // The link may ask for one operation; the question is worded from the one drawn.
    question = generateQuestion(getLaunchInfo() ? getLaunchInfo()->setId : getOwnLaunchInfo().setId);

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->questionBarColor = QuestionBarColour;
    const std::string questionId = loader->format(set.question, question.operation == Addition ? Addition : "difference");
    quiz->questionText = loader->getLocString(questionId);
    quiz->questionAudio = loader->getAudio(questionId);

    auto box = [&](int number, const cocos2d::Vec2& position, const std::string& key, float scale, bool clickable) {
        auto* record = new Schema::AttributeSpriteSchema();
        record->imageUri = image;
        record->number = number;
        record->position = position;
        record->attributes[MatchKey] = key;
        record->isClickable = clickable;
        record->scale = scale;
        return record;
    };
    for (size_t i = 0; i < question.operands.size(); ++i) {
        // The suffixes keep operands and options apart when their numbers agree. In 5 - 2 = 3 a
        // wrong option 5 has the key "5_option", not the operand's "5_qn".
        auto* record = box(question.operands[i], operandPositions[i], Utilities::itos(question.operands[i]) + "_qn",
                           OperandScale, false);
        record->selector = "operandBox";
        quiz->spriteSchemas.push_back(record);
    }
    for (size_t i = 0; i < question.options.size(); ++i) {
        const int option = question.options[i];
        auto* record = box(option, optionPositions[i], Utilities::itos(option) + "_option", OptionScale, true);
        record->selector = "answerBox";
        // Only the right option gets a hole, and as the options are distinct there is exactly one.
        // The clone keeps the match key, for instance "3_option", and drops the selector so that
        // "answerBox" names just the visible boxes.
        if (option == question.answer) {
            Schema::AttributeSpriteSchema* hole = record->clone();
            hole->position = HiddenHolePosition;
            hole->isHole = true;
            hole->selector.clear();
            quiz->spriteSchemas.push_back(hole);
        }
        quiz->spriteSchemas.push_back(record);
    }
    quiz->matchKeys = {MatchKey};
    setAnalyticsIds(set.id, question.operation, "");
    return quiz;
}

// Relies on getData() having run, since the positions and the operation come from there.
void MathsAddSubtractQuizLayer::loadView(Schema::AttributeQuizSchema* quiz) {
    initWithColor(cocos2d::Color4B(255, 255, 255, 255));
    try {
        boxes.placeBoxes(this, quiz, BoxSide, BoxZOrder);
        showOperatorSymbols();
    } catch (const std::exception& e) {
        // A half-built sum cannot be answered: the framework skips the quiz.
        cocos2d::log("MathsAddSubtractQuizLayer::loadView Error: %s", e.what());
        throw;
    }
}

// Both pictures are loaded before either is added, so a failure throws without leaving a single
// sign on the layer. loadView() logs that exception and passes it on.
void MathsAddSubtractQuizLayer::showOperatorSymbols() {
    const std::string operatorImage = "common/symbols/" + question.operation + ".png";
    cocos2d::Sprite* sign = cocos2d::Sprite::create(operatorImage);
    cocos2d::Sprite* equals = cocos2d::Sprite::create(EqualsImage);
    if (!sign || !equals) throw std::runtime_error("the signs \"" + operatorImage + "\" and \"" + EqualsImage + "\" are not both there");
    sign->setName("operatorSign");
    sign->setPosition(operatorPosition);
    addChild(sign);
    equals->setName("equalsSign");
    equals->setPosition(equalsPosition);
    addChild(equals);
}

void MathsAddSubtractQuizLayer::onSolutionSpriteClicked(cocos2d::Node* node) { PictureBoxes::answeredRight(this, node); }

void MathsAddSubtractQuizLayer::onNonSolutionSpriteClicked(cocos2d::Node*) { PictureBoxes::answeredWrong(this); }

}  // namespace Quiz
}  // namespace QvApp
