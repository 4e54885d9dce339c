/*
 * Shows two groups of the same picture with a column of the signs greater, equal and less between
 * them, and asks for the sign that fits. getData first makes sure that the picture and the buttons
 * exist, then builds both groups, compares their sizes and marks the matching button as the
 * solution. Groups, panels and buttons all derive their places from the same play area and the
 * share of its width given to the button column, so a change to either moves everything together.
 */
#include "games/numbers/CountComparisonQuiz.h"

#include <algorithm>

#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/PictureBoxes.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
// These ids serve three purposes: they look up the button pictures, name the sprites as selectors
// and stand for the answer that answerButton returns.
const char* const Greater = "symbols_math_button_set0_greater";
const char* const Equal = "symbols_math_button_set0_equal";
const char* const Less = "symbols_math_button_set0_less";
// Pictures and buttons use the high order and the panels the low one, so a panel stays behind the
// things to count.
constexpr int PictureZOrder = 500;
constexpr int PanelZOrder = 1;
constexpr int PanelOpacity = 20;
constexpr int LeastPictures = 4;
constexpr int MostPictures = 8;
// The strip along each side edge that the home, hint and next buttons take: the groups stay clear
// of it, so no picture to count lies under a button.
constexpr float SideMargin = 48.0f;
// The counting background's horizon lies a fifth of the quiz area below its top: the pictures to
// count stand on the ground below it, none cut by the sky line.
constexpr float GroundShare = 0.8f;
}  // namespace

CountComparisonQuiz* CountComparisonQuiz::create() { return createQuizLayer<CountComparisonQuiz>(); }

// Takes the margin off both sides and keeps the full height. An area 1000 wide gives a play area
// of 904 that starts 48 to the right.
cocos2d::Rect CountComparisonQuiz::playArea() const {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    return cocos2d::Rect(o.x + SideMargin, o.y, area.width - 2 * SideMargin, area.height);
}

// The sign reads from left to right: 5 against 7 gives Less, 7 against 5 gives Greater, and equal
// counts give Equal.
std::string CountComparisonQuiz::answerButton(int left, int right) {
    return left > right ? Greater : left < right ? Less : Equal;
}

// Serves both the pictures to count and the answer buttons. Sprites start out as not clickable,
// and getData switches clicking on for the buttons alone.
Schema::AttributeSpriteSchema* CountComparisonQuiz::createGroupObjectSchema(const std::string& image,
                                                                           const cocos2d::Vec2& position,
                                                                           const cocos2d::Size& fitSize) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = image;
    schema->position = position;
    schema->zOrder = PictureZOrder;
    schema->isHole = false;
    schema->isClickable = false;
    schema->fitSize = fitSize;
    return schema;
}

// Returns the drawn number of pictures followed by one panel, so the size of the result is one
// more than the count. objectFitSize must be set before the call, because it limits the size of
// the pictures.
std::vector<Schema::AttributeSpriteSchema*> CountComparisonQuiz::createGroupSchemas(const std::string& image,
                                                                                   bool rightSide) {
    // The two groups and the button column together fill the width. With a column ratio of 0.2
    // each group gets 0.4, and the right one starts at 0.6.
    const float groupShare = (1 - buttonColumnRatio) / 2;
    const cocos2d::Rect play = playArea();
    const cocos2d::Size area = play.size;
    // The upper bound is excluded, so the 1 added here lets eight pictures be drawn.
    const int n = Utilities::getRandomNumberWithinRange(LeastPictures, MostPictures + 1);
    const int columns = n == 1 ? 1 : 2;
    // Rounds up, so an odd picture gets a row of its own: seven pictures in two columns need (7 +
    // 1) / 2 = 4 rows, with one of the eight cells left empty.
    const int rows = (n + columns - 1) / columns;
    cocos2d::Vec2 origin = play.origin;
    if (rightSide) origin.x += (groupShare + buttonColumnRatio) * area.width;
    const float groupWidth = groupShare * area.width;
    // This form of the call takes the height before the width. Only the ground share of the height
    // is handed over.
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(origin, GroundShare * area.height, groupWidth,
                                                                            Controls::LayoutGrid::Kind6, rows, columns);
    // A picture never takes more than its grid cell, so groups of seven or eight do not overlap.
    const cocos2d::Size fit(std::min(objectFitSize.width, grid->cellSize.width - 10),
                            std::min(objectFitSize.height, grid->cellSize.height - 10));
    std::vector<Schema::AttributeSpriteSchema*> group;
    for (int i = 0; i < n; ++i) {
        auto* picture = createGroupObjectSchema(image, grid->locations[static_cast<size_t>(i)], fit);
        picture->selector = rightSide ? "rightGroupPicture" : "leftGroupPicture";
        group.push_back(picture);
    }
    auto* panel = new Schema::AttributeSpriteSchema();
    // The panel spans the full height of the play area, not just the ground. Its size is cut to
    // whole points, while its centre is taken from the uncut values.
    panel->imageUri = Common::PotpourriSprite::getRectangleUri(
        cocos2d::Size(static_cast<float>(static_cast<int>(groupWidth)), static_cast<float>(static_cast<int>(area.height))),
        Controls::ColorPicker::BLUE, PanelOpacity, "");
    panel->position = cocos2d::Vec2(origin.x + groupWidth / 2, origin.y + area.height / 2);
    panel->zOrder = PanelZOrder;
    panel->isClickable = false;
    group.push_back(panel);
    return group;
}

// Everything that can fail is checked before the schema is created, so an early nullptr leaves no
// half-built quiz behind. The picture is drawn once and used for both groups, which therefore
// differ only in number.
Schema::AttributeQuizSchema* CountComparisonQuiz::getData() {
    QuizPlayData opened = openPlayData();
    if (!opened) return nullptr;
    currentSet = opened.set;
    const std::string image = PictureBoxes::drawSetPicture(ClassName, *currentSet);
    if (image.empty()) return nullptr;
    auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    std::vector<Schema::RealWorldObjectSchema*> buttons;
    // The order of this list is also the order of the buttons on the screen, since the layout loop
    // below goes by index.
    for (const char* id : {Greater, Equal, Less}) {
        Schema::RealWorldObjectSchema* button = store->getObject(id);
        if (!button) {
            cocos2d::log("%s: the button \"%s\" is not in the catalogue; the quiz is skipped", ClassName, id);
            return nullptr;
        }
        buttons.push_back(button);
    }

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->questionText = loader->getLocString(currentSet->question);
    quiz->questionBarColor = currentSet->qsBgColor;
    quiz->questionAudio = loader->getAudio(currentSet->bgMusic);
    quiz->backgroundUri = currentSet->bgImg;

    const cocos2d::Rect play = playArea();
    const cocos2d::Size area = play.size;
    const float groupShare = (1 - buttonColumnRatio) / 2;
    // Must be set before the groups are created. With a group share of 0.4 and a play area of 1000
    // by 600, it is 400 / 2 - 20 = 180 wide and 600 / 3 - 20 = 180 high.
    objectFitSize = cocos2d::Size(groupShare * area.width / 2 - 20, area.height / 3 - 20);
    // Each call draws its own count, so the groups may come out equal, and then the equal sign is
    // the answer.
    const auto left = createGroupSchemas(image, false);
    const auto right = createGroupSchemas(image, true);
    quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), left.begin(), left.end());
    quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), right.begin(), right.end());
    // Both sizes include the group's panel. Four pictures against six are compared as 5 and 7,
    // which leads to the same sign. Sprites added to only one group would break this.
    const std::string answer = answerButton(static_cast<int>(left.size()), static_cast<int>(right.size()));

    const cocos2d::Vec2 origin = play.origin;
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        cocos2d::Vec2(origin.x + groupShare * area.width, origin.y), area.height, buttonColumnRatio * area.width,
        Controls::LayoutGrid::Kind6, static_cast<int>(buttons.size()), 1);
    // The grid's first row is its lowest: "greater" stands at the top, "less" at the bottom.
    for (size_t i = 0; i < buttons.size(); ++i) {
        // With three buttons, index 0 takes location 2, index 1 location 1 and index 2 location 0.
        // A button may fill the width of its column but is no higher than objectFitSize allows.
        auto* schema = createGroupObjectSchema(buttons[i]->imagePath, grid->locations[buttons.size() - 1 - i],
                                               cocos2d::Size(buttonColumnRatio * area.width, objectFitSize.height));
        schema->isClickable = true;
        schema->isSolution = buttons[i]->id == answer;
        schema->selector = buttons[i]->id;
        quiz->spriteSchemas.push_back(schema);
    }
    setAnalyticsIds(currentSet->id, currentSet->objectSrc, "");
    return quiz;
}

void CountComparisonQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

// The tapped button is highlighted first, and then the base class handles the right answer.
void CountComparisonQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    addHighlightDot(node);
    addHighlightDot(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

}  // namespace Quiz
}  // namespace QvApp
