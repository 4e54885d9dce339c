/*
 * Runs the basketball counting game with a single running score in place of numbered cells.
 * getData creates quizSchema_, has court_ lay out its grids, balls and basket, and then fits the
 * scoreboard into the court's rectangle. The count itself is kept by court_: the number sprite
 * starts from throws() and is rewritten from throws() after a throw, so this class holds no
 * counter of its own.
 */
#include "games/numbers/NumberPlayV2Quiz.h"

#include <utility>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Label.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Rect;
using Common::Utilities;
using Schema::AttributeSpriteSchema;

namespace {
const char* const BoardObject = "rws181_scoreboard";
const char* const ValueSelector = "pointsLabel";
const char* const ScoreTitle = "text_score";
}  // namespace

NumberPlayV2Quiz* NumberPlayV2Quiz::create() { return createQuizLayer<NumberPlayV2Quiz>(); }

NumberPlayV2Quiz::~NumberPlayV2Quiz() = default;

Schema::AttributeQuizSchema* NumberPlayV2Quiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openPlayData(choice);
    if (!play) return nullptr;
    setPanelAdWanted(true);
    quizSchema_ = createSetQuestionSchema(*play.set);
    quizSchema_->matchKeys.push_back(HoleKeys::PegHoleHash);
    court_.initLayoutDefaults();
    court_.createGrids(getQuizAreaOrigin(), getQuizAreaSize(), 0.076f);
    court_.appendBalls(quizSchema_);
    court_.appendBasketAndGoalPost(quizSchema_, 1.0f);
    // Reads the court's grid rectangle, so createGrids must have run before this call.
    createScoreboardSchemas();
    quizSchema_->showsQuestionBar = true;
    setAnalyticsIds(play.set->id, "", "");
    return quizSchema_;
}

void NumberPlayV2Quiz::createScoreboardSchemas() {
    const Rect c = court_.courtGrid()->rect;
    // One cell in the middle of the court: it spans 35% to 65% of the width and 30% to 80% of the
    // height.
    scoreGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(c.origin.x + 0.35f * c.size.width, c.origin.y + 0.3f * c.size.height, 0.3f * c.size.width, c.size.height / 2),
        Controls::LayoutGrid::Kind6, 1, 1);
    const Rect s = scoreGrid_->rect;
    // Two stacked rows for the title and the number, as fractions of the board's rectangle. For a
    // board 300 by 300 the strip is 240 wide, starts 153 above the lower edge and is 75 high.
    scoreLabelGrid_ = Controls::LayoutHelper::getLocationsInGrid(
        Rect(s.origin.x + 0.1f * s.size.width, s.origin.y + 0.51f * s.size.height, 0.8f * s.size.width, 0.25f * s.size.height),
        Controls::LayoutGrid::Kind6, 2, 1);
    const std::string board =
        RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObjectProperty(BoardObject, "imageUri");
    // None of the three scoreboard records sets a zOrder here; the board goes into the list ahead
    // of the two texts that belong on it.
    quizSchema_->spriteSchemas.push_back(createStaticSpriteSchema(board, scoreGrid_->locations[0]));
    // The title above the number: the upper of the two cells, whichever order the grid lists them in.
    cocos2d::Vec2 upper = scoreLabelGrid_->locations[0], lower = scoreLabelGrid_->locations[1];
    // The y axis points up in cocos2d, so the larger y is the upper cell.
    if (upper.y < lower.y) std::swap(upper, lower);
    const std::string title = Common::ResourceLoader::getInstance()->getLocString(ScoreTitle);
    quizSchema_->spriteSchemas.push_back(createStaticSpriteSchema(
        Common::PotpourriSprite::getSpriteWithTextOnlyUri(title, "ffffff", 0, 10, "ffc107"), upper));
    AttributeSpriteSchema* value = createStaticSpriteSchema(
        Common::PotpourriSprite::getSpriteWithTextOnlyUri(Utilities::itos(court_.throws()), "ffffff", 0, 30, "ffc107"),
        lower);
    // updateScoreLabel finds the number sprite by this selector; without it the score would stay
    // at its first value.
    value->selector = ValueSelector;
    quizSchema_->spriteSchemas.push_back(value);
}

void NumberPlayV2Quiz::loadView(Schema::AttributeQuizSchema* quiz) { BasketballCourt::loadView(this, quiz); }

void NumberPlayV2Quiz::onSolutionSpriteClicked(cocos2d::Node* ball) {
    // The number passed by the court is ignored, since the label is refreshed from throws().
    court_.throwBall(this, ball, [this](int) { updateScoreLabel(); });
}

// The text node is the "pLabel" inside the number sprite. If either lookup fails, the method
// returns and shows neither stars nor a new score.
void NumberPlayV2Quiz::updateScoreLabel() {
    cocos2d::Node* value = Common::DomUtils::querySelector(this, ValueSelector);
    cocos2d::Node* label = value ? Common::DomUtils::querySelector(value, "pLabel") : nullptr;
    if (!label) return;
    // The stars come before the new text. The count is read when the second step runs, not when
    // the sequence is built, so the label shows the count of that moment.
    runAction(cocos2d::Sequence::create(cocos2d::CallFunc::create([label] { BasketballCourt::burstStars(label); }),
                                        cocos2d::CallFunc::create([this, label] { setLabelText(label, court_.throws()); }),
                                        nullptr));
}

// A node that is not a cocos2d Label, or a null one, fails the cast and is left unchanged.
void NumberPlayV2Quiz::setLabelText(cocos2d::Node* node, int n) {
    if (auto* label = dynamic_cast<cocos2d::Label*>(node)) label->setString(Utilities::itos(n));
}

}  // namespace Quiz
}  // namespace QvApp
