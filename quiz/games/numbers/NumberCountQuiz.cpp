/*
 * Runs a round of tapping copies of one picture while they are counted aloud. getData draws the
 * count and turns a fixed layout into one clickable record per copy; loadView shows them. Each
 * right tap goes through the base handler and then showCountBadge, which numbers, speaks and
 * animates the copy. The image template is shared by both halves: frame 1 is the resting picture,
 * and the later frames make up the tap animation.
 */
#include "games/numbers/NumberCountQuiz.h"

#include <algorithm>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::Utilities;

namespace {
const char* const CountBadgeImagePath = "common/chrome/quiz/circle_small_1.png";
const char* const NumberImageTemplate = "common/numbers/number_set23/number_set23_{0}.png";
const char* const MaxCount20 = "max_count_20";
const char* const QuestionFill = "Objects";
constexpr int BadgeZOrder = 20000;
constexpr float SparkleVolume = 0.4f;
constexpr float FrameDelay = 0.1f;
// Repeated frames are shown longer: at 0.1 seconds each, frame 1 lasts 0.1 seconds and frames 2, 3
// and 4 last 0.2 each, 0.7 in all.
const int TapFrames[] = {1, 2, 2, 3, 3, 4, 4};
// The design frame the layouts are drawn in.
constexpr float DesignWidth = 568.0f;
// The strip along each side edge that the home, hint and next buttons take.
constexpr float SideMargin = 48.0f;
// Rows of the layouts from 11 copies up, 78 points between columns.
const float RowY[] = {205.0f, 124.0f, 43.0f};
// The middle column, 284, is half the design width, so a full row is centred.
const float SevenColumns[] = {50, 128, 206, 284, 362, 440, 518};

void addRow(std::vector<Vec2>& out, float y, std::initializer_list<float> xs) {
    for (float x : xs) out.emplace_back(x, y);
}
// The first column is counted from 0: first 1 and count 4 give 128, 206, 284 and 362. The sum of
// both may not exceed 7, the length of the table.
void addColumns(std::vector<Vec2>& out, float y, int first, int count) {
    for (int i = first; i < first + count; ++i) out.emplace_back(SevenColumns[i], y);
}
}  // namespace

NumberCountQuiz* NumberCountQuiz::create() { return createQuizLayer<NumberCountQuiz>(); }

// The 4:3 limit is tested first, so it holds even for a set that asks for 20.
int NumberCountQuiz::largestCount(const std::string& customKey1, bool aspect4by3) {
    if (aspect4by3) return 9;
    return customKey1 == MaxCount20 ? 20 : 10;
}

// Up to 10 copies the spots are listed by hand, and from 11 up they come from the seven shared
// columns. The order of the entries is the order in which the copies are made. A count without a
// case gives an empty list, and so no copies at all.
std::vector<Vec2> NumberCountQuiz::designLayout(int count) {
    std::vector<Vec2> p;
    switch (count) {
        case 2: addRow(p, 143, {215, 353}); break;
        case 3: p = {{156, 146}, {284, 60}, {412, 146}}; break;
        case 4: p = {{150, 189}, {417, 189}, {218, 62}, {349, 62}}; break;
        case 5: addRow(p, 190, {151, 284, 412}); addRow(p, 59, {217, 350}); break;
        case 6: addRow(p, 189, {128, 261, 394}); addRow(p, 62, {439, 306, 173}); break;
        case 7: addRow(p, 192, {172, 283, 395}); addRow(p, 60, {450, 339, 228, 117}); break;
        case 8: addRow(p, 192, {117, 228, 339, 450}); addRow(p, 60, {117, 228, 339, 450}); break;
        case 9: addRow(p, 159, {116, 228, 339, 450}); addRow(p, 60, {63, 173, 284, 505, 395}); break;
        case 10: addRow(p, 159, {63, 173, 284, 395, 505}); addRow(p, 60, {63, 173, 284, 395, 505}); break;
        case 11: addColumns(p, RowY[0], 0, 7); addColumns(p, RowY[1], 1, 4); break;
        case 12: addColumns(p, RowY[0], 0, 7); addColumns(p, RowY[1], 1, 5); break;
        case 13: addColumns(p, RowY[0], 1, 5); addColumns(p, RowY[1], 1, 5); addColumns(p, RowY[2], 2, 3); break;
        case 14: addColumns(p, RowY[0], 0, 7); addColumns(p, RowY[1], 0, 7); break;
        case 15: for (float y : RowY) addColumns(p, y, 1, 5); break;
        case 16: case 17: case 18: case 19: case 20: {
            // Two full rows; the third row holds the rest, centred as the table gives it.
            static const int firstOfLastRow[] = {2, 2, 1, 1, 0};
            addColumns(p, RowY[0], 0, 7);
            addColumns(p, RowY[1], 0, 7);
            // For 17 copies the table's second entry gives column 2, and 17 - 14 = 3 copies stand
            // at 206, 284 and 362. For 20 it gives column 0 and six copies.
            addColumns(p, RowY[2], firstOfLastRow[count - 16], count - 14);
            break;
        }
        case 21: for (float y : RowY) addColumns(p, y, 0, 7); break;
        default: break;
    }
    return p;
}

std::vector<Vec2> NumberCountQuiz::placeLayout(int count, const cocos2d::Rect& area, float* scale) {
    // The layouts fill the 568-point design width; they are centred in the area and narrowed (with
    // their copies) to keep clear of the navigation buttons along both side edges, so on a 4:3
    // screen (427 points wide) every copy stays whole on the screen as well.
    const float k = std::min(1.0f, (area.size.width - 2 * SideMargin) / DesignWidth);
    if (scale) *scale = k;
    std::vector<Vec2> placed;
    // Only x is narrowed, about the middle; y keeps its design value above the area's lower edge.
    // For an area 427 wide starting at 0, k is (427 - 96) / 568, about 0.58, and the first column
    // moves from 50 to 213.5 - 234 * 0.58, about 77. From a width of 664 up, k stays 1.
    for (const Vec2& p : designLayout(count))
        placed.emplace_back(area.getMidX() + (p.x - DesignWidth / 2) * k, area.getMinY() + p.y);
    return placed;
}

Schema::AttributeQuizSchema* NumberCountQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    QuizPlayData play = openOwnPlayData(launchQuizName(), choice);
    if (!play) return nullptr;
    // The data is held by the layer for the whole play, while currentSet is a raw pointer that
    // owns nothing.
    quizData = play.fresh;
    currentSet = play.set;
    objectImageTemplate = currentSet->objectSrc;
    // Without the placeholder every frame number would give the same file name, so such a set ends
    // the play here, before a schema is allocated.
    if (objectImageTemplate.find("{0}") == std::string::npos) {
        cocos2d::log("%s: set \"%s\" has no frame template in \"objectSrc\" (\"%s\"); the quiz is skipped", ClassName,
                     currentSet->id.c_str(), objectImageTemplate.c_str());
        return nullptr;
    }
    const int largest = largestCount(currentSet->customKey1, Utilities::isAspect4by3());
    // The range excludes its upper end, hence the added 1: with a largest count of 10, the draw
    // gives 2 to 10.
    objectCount = Utilities::getRandomNumberWithinRange(LeastCount, largest + 1);
    countedObjects = 0;

    auto* loader = Common::ResourceLoader::getInstance();
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet->bgImg;
    quiz->questionText = loader->format(loader->getLocString(currentSet->question), QuestionFill);
    quiz->questionAudio = loader->getAudio(currentSet->bgMusic);
    createObjectSchemas(quiz);
    setAnalyticsIds(currentSet->id, currentSet->objectSrc, "");
    return quiz;
}

void NumberCountQuiz::createObjectSchemas(Schema::AttributeQuizSchema* quiz) {
    const std::string image = Utilities::format(objectImageTemplate, "1");
    // Frame 1 sets the size of all the copies. It is multiplied by the layout's scale, so copies
    // shrink as their columns move closer: a picture of 100 by 80 at scale 0.5 becomes 50 by 40.
    const cocos2d::Size fit = Utilities::getSpriteDimensions(image);
    float scale = 1.0f;
    const auto positions = placeLayout(objectCount, cocos2d::Rect(getQuizAreaOrigin(), getQuizAreaSize()), &scale);
    for (const Vec2& position : positions) {
        auto* schema = createClickableSpriteSchema(image, position, cocos2d::Size(fit.width * scale, fit.height * scale));
        schema->selector = "countCopy";
        schema->raisesWhileDragging = false;
        // Every copy is a right answer, so they may be tapped in any order; the number shown
        // follows the taps and not the position.
        schema->isSolution = true;
        quiz->spriteSchemas.push_back(schema);
    }
}

void NumberCountQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void NumberCountQuiz::onSolutionSpriteClicked(cocos2d::Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    showCountBadge(node);
}

// The count is raised first, so the first tap shows and speaks 1. If the badge picture can't be
// loaded, the number is still spoken and the animation still runs.
void NumberCountQuiz::showCountBadge(cocos2d::Node* object) {
    ++countedObjects;
    const std::string number = Utilities::itos(countedObjects);
    const cocos2d::Size size = object->getContentSize();
    cocos2d::Sprite* badge = cocos2d::Sprite::create(CountBadgeImagePath);
    if (badge) {
        badge->setName("countBadge");
        // The position is in the copy's own coordinates, because the badge becomes its child and
        // moves and scales with it. On a picture of 100 by 100 the badge is centred at (7, 66),
        // near the left edge.
        badge->setPosition(0.07f * size.width, 0.66f * size.height);
        if (cocos2d::Sprite* numberPicture = cocos2d::Sprite::create(Utilities::format(NumberImageTemplate, number))) {
            const cocos2d::Size badgeSize = badge->getContentSize();
            numberPicture->setPosition(badgeSize.width / 2, badgeSize.height / 2);
            badge->addChild(numberPicture);
        }
    }
    Services::AudioManager::getInstance()->playAudioFromId("number_" + number);
    showSparkleWithVolume(object, SparkleVolume);
    if (badge) object->addChild(badge, BadgeZOrder);

    auto* animation = cocos2d::Animation::create();
    for (int frame : TapFrames) animation->addSpriteFrameWithFile(Utilities::format(objectImageTemplate, Utilities::itos(frame)));
    animation->setDelayPerUnit(FrameDelay);
    // The copy stays on the last frame after the animation, so a counted copy keeps a different
    // picture from one not yet tapped.
    animation->setRestoreOriginalFrame(false);
    object->runAction(cocos2d::Animate::create(animation));
}

}  // namespace Quiz
}  // namespace QvApp
