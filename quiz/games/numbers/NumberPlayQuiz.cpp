/*
 * Builds a counting question on a basketball court and lights one numbered scoreboard cell per
 * throw. getData opens the play set and creates quizSchema_; court_ then adds balls and basket to
 * it, and the two scoreboard methods add their own records. When a ball is tapped, the court runs
 * the throw and hands a number back through a callback. That number finds its cell again through
 * the selectors given when the records were made.
 */
#include "games/numbers/NumberPlayQuiz.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {
const char* const Backgrounds[] = {"common/scenes/scene181/basket_background_1.png",
                                   "common/scenes/scene181/basket_background_2.png"};
const char* const BoardObject = "rws181_scoreboard_2";
const char* const CellObject = "rws181_rectangle";
// The placeholder takes the cell's number: slot 7 has the cell "scoreRect_7" and the number sprite
// "pointsLabel_7". The highlighting code formats the same strings, so both uses must change
// together.
const char* const CellSelector = "scoreRect_{0}";
const char* const NumberSelector = "pointsLabel_{0}";
}  // namespace

NumberPlayQuiz* NumberPlayQuiz::create() { return createQuizLayer<NumberPlayQuiz>(); }

NumberPlayQuiz::~NumberPlayQuiz() = default;

Schema::AttributeQuizSchema* NumberPlayQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    setPanelAdWanted(true);
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Tested before the schema is created, because createScoreboardSchemas reads the board's width
    // and height without checking the pointer.
    if (!store->getObject(BoardObject)) {
        cocos2d::log("%s: the scoreboard \"%s\" is not in the catalogue; the quiz is skipped", ClassName, BoardObject);
        return nullptr;
    }

    quizSchema_ = createSetQuestionSchema(*play.set);
    quizSchema_->matchKeys.push_back(HoleKeys::PegHoleHash);
    // The draw is reduced to index 0 or 1, so it cannot run past the two backgrounds.
    quizSchema_->backgroundUri = Backgrounds[Utilities::getRandomNumberWithinRange(0, 2) == 0 ? 0 : 1];
    court_.initLayoutDefaults();
    court_.createGrids(getQuizAreaOrigin(), getQuizAreaSize(), 0.05f);
    // Needs quizSchema_ to exist and must come before createScoreboardSchema, which positions the
    // board by the boardHeight_ stored here.
    createScoreboardSchemas();
    court_.appendBalls(quizSchema_);
    court_.appendBasketAndGoalPost(quizSchema_, 1.2f);
    createScoreboardSchema();
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(play.set->id, "", "");
    return quizSchema_;
}

void NumberPlayQuiz::createScoreboardSchemas() {
    Schema::RealWorldObjectSchema* board = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(BoardObject);
    const float bw = board->width, bh = board->height;
    boardHeight_ = bh;
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    // The strip for the cells is measured in fractions of the board. With a board 1000 wide and
    // 400 high it is 380 wide, centred in the quiz area, and 212 high, with its lower edge 388
    // below the area's top.
    scoreGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(o.x + area.width / 2 - 0.38f * bw / 2, o.y + area.height - 0.97f * bh, 0.38f * bw, 0.53f * bh),
        Controls::LayoutGrid::Kind6, 2, 5);
    const std::string cellImage =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(CellObject, "imageUri");
    for (size_t k = 0; k < scoreGrid_->locations.size() && k < 10; ++k) {
        // Shifts the numbering by half the grid: locations 0 to 4 get 6 to 10, and locations 5 to
        // 9 wrap round to 1 to 5.
        const int n = static_cast<int>((k + 5) % 10 + 1);
        AttributeSpriteSchema* cell = createStaticSpriteSchema(cellImage, scoreGrid_->locations[k]);
        cell->selector = Utilities::format(CellSelector, n);
        cell->zOrder = 495;
        cell->color = cocos2d::Color3B(128, 129, 132);
        quizSchema_->spriteSchemas.push_back(cell);
        AttributeSpriteSchema* number = createStaticSpriteSchema(
            Common::PotpourriSprite::getSpriteWithTextOnlyUri(Utilities::itos(n), "ffffff", 0, 23, "929497"),
            scoreGrid_->locations[k]);
        number->selector = Utilities::format(NumberSelector, n);
        number->zOrder = 496;
        quizSchema_->spriteSchemas.push_back(number);
    }
}

void NumberPlayQuiz::createScoreboardSchema() {
    const Vec2 o = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const std::string image =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(BoardObject, "imageUri");
    // Half the height less 2 puts the board's top edge 2 units above the top of the quiz area.
    AttributeSpriteSchema* board =
        createStaticSpriteSchema(image, Vec2(o.x + area.width / 2, o.y + area.height - boardHeight_ / 2 + 2));
    // Lower than the cells (495) and the numbers (496), so the board belongs behind them although
    // its record is added last.
    board->zOrder = 490;
    quizSchema_->spriteSchemas.push_back(board);
}

void NumberPlayQuiz::loadView(Schema::AttributeQuizSchema* quiz) { BasketballCourt::loadView(this, quiz); }

void NumberPlayQuiz::onSolutionSpriteClicked(cocos2d::Node* ball) {
    court_.throwBall(this, ball, [this](int n) { showThrowScore(n); });
}

void NumberPlayQuiz::showThrowScore(int n) {
    cocos2d::Node* label = Common::DomUtils::querySelector(this, Utilities::format(NumberSelector, n));
    // The sequence runs on the layer, with the stars first and the colour change second. The
    // highlight looks its nodes up afresh when its step runs.
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([label] { BasketballCourt::burstStars(label); }),
                                        cocos2d::CallFunc::create([this, n] { highlightScoreSlot(n); }), nullptr));
}

// Nothing here sets the colours back, so a lit slot stays lit while later throws light others. A
// node that cannot be found is skipped.
void NumberPlayQuiz::highlightScoreSlot(int n) {
    if (cocos2d::Node* number = Common::DomUtils::querySelector(this, Utilities::format(NumberSelector, n)))
        if (cocos2d::Node* text = Common::DomUtils::querySelector(number, "pLabel"))
            text->setColor(cocos2d::Color3B(255, 255, 255));
    if (cocos2d::Node* cell = Common::DomUtils::querySelector(this, Utilities::format(CellSelector, n)))
        cell->setColor(cocos2d::Color3B(238, 28, 36));
}

}  // namespace Quiz
}  // namespace QvApp
