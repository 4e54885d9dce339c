/*
 * Plays a round in which the child finds, among three clocks, the one that shows a time given in
 * words and speech. getData first fixes the index of the right clock and the two layout
 * rectangles, then createSpriteSchemas draws the times and takes both the panel's text and
 * timeAudioId from the right clock. loadView starts a repeating timer for the second hands and the
 * ticking sound. The sound belongs to the shared AudioManager and not to the layer, so it is
 * stopped both on the right answer and in the destructor.
 */
#include "games/matching/TickTockQuiz.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {

const std::string kSecondHandTimerKey = "TickTock_SecondHandTimerUpdateScheculerKey";
const std::string kTimeAudioKey = "PlayTimeAudioCallback";
const char* const kSecondHand = "TickTockClockSecondHand";
const char* const kPanelImage = "quizchrome_set1_watch_rectangle";
const char* const kCross = "quizchrome_set1_cross_set_0";
constexpr int kFlowerTag = 100;
// Counted from getData, where the timer is set, and not from the moment the view is loaded.
constexpr float kTimeAudioDelay = 2.5f;
constexpr float kPanelGap = 4.0f;  // between the question bar's top and the time panel

std::string lowered(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold in non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TickTockQuiz* TickTockQuiz::create() { return createQuizLayer<TickTockQuiz>(); }

TickTockQuiz::~TickTockQuiz() { stopTicking(); }

std::string TickTockQuiz::composeTimeText(int hour, int minute, std::string& audioId) {
    // Stays "oclock" for a minute other than 15, 30 or 45.
    std::string phrase = "oclock";
    if (minute == 15) phrase = "quarterpast";
    if (minute == 30) phrase = "halfpast";
    if (minute == 45) {
        phrase = "quarterto";
        // A quarter to names the coming hour, so 7:45 uses 8 and 12:45 wraps round to 1.
        hour = hour >= kMaxHour ? kMinHour : hour + 1;
    }
    auto* loader = Common::ResourceLoader::getInstance();
    std::string hourWord = loader->getLocString(Utilities::format("number_spell_{0}", Utilities::itos(hour)));
    if (phrase != "oclock") hourWord = lowered(hourWord);
    const std::string pattern = loader->getLocString(Utilities::format("time_string_{0}_format", phrase));
    // Built from the looked-up hour word and not from the number, so the spoken clip's id follows
    // the text of the string table.
    audioId = lowered(Utilities::format("time_{0}_{1}", phrase, hourWord));
    return Utilities::format(pattern, hourWord);
}

Rect TickTockQuiz::optionsRectFor(const Rect& area, float panelFraction) {
    const float h = area.size.height;
    // With a height of 320 and a fraction of 0.26, the row starts 80 above the origin and is 220
    // high (220.8 cut to a whole number), which leaves 20 free at the top.
    return Rect(area.origin.x, area.origin.y + h / 4, static_cast<float>(static_cast<int>(area.size.width)),
                static_cast<float>(static_cast<int>(h * (1 - panelFraction - 0.05f))));
}

Schema::AttributeQuizSchema* TickTockQuiz::getData() {
    PlaySetChoice choice;
    choice.fullBleed = true;
    const QuizSet* set = openPlayData(choice).set;
    if (!set) return nullptr;
    std::unique_ptr<Schema::AttributeQuizSchema> quiz(createSetQuestionSchema(*set));
    optionCount = 3;
    // The upper bound is exclusive, so the index is 0, 1 or 2.
    correctIndex = Utilities::getRandomNumberWithinRange(0, optionCount);
    timePanelHeightFraction = 0.26f;

    const Rect area(getQuizAreaOrigin(), getQuizAreaSize());
    optionsRect = optionsRectFor(area, timePanelHeightFraction);
    // Both rectangles must be set before createSpriteSchemas, which lays out its grids in them.
    layoutTimePanel(quiz->questionText);
    createSpriteSchemas(quiz.get());
    // createSpriteSchemas returns early when a grid has too few cells, and then timeAudioId has
    // not been set; an empty id is how that failure shows here.
    if (timeAudioId.empty()) Matching::skipRound(set, "no clock cells");
    quiz->showsQuestionBar = true;
    scheduleOnce([this](float) { playTimeAudio(); }, kTimeAudioDelay, kTimeAudioKey);
    return quiz.release();
}

// The panel stands just above the question bar's top edge, below the clocks: the bar never hides
// the time the child reads while it shows.
void TickTockQuiz::layoutTimePanel(const std::string& question) {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    Schema::RealWorldObjectSchema* panel = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kPanelImage);
    // Falls back to a share of the area when the catalogue has no usable height: 320 high gives
    // 83.2, cut to 83 below.
    const float height = panel && panel->height > 0 ? panel->height : a.height * timePanelHeightFraction;
    // A bar whose top is at 60 puts the panel's bottom at 64; the panel does not sink below the
    // quiz area's origin.
    const float bottom = std::max(o.y, questionBarTopFor(question) + kPanelGap);
    timePanelRect = Rect(o.x, bottom, static_cast<float>(static_cast<int>(a.width)), static_cast<float>(static_cast<int>(height)));
}

void TickTockQuiz::createSpriteSchemas(Schema::AttributeQuizSchema* quiz) {
    Controls::GridSchema* options = Controls::LayoutHelper::getLocationsInGrid(optionsRect, Controls::LayoutGrid::Kind6, 1, optionCount);
    Controls::GridSchema* panelCell = Controls::LayoutHelper::getLocationsInGrid(timePanelRect, Controls::LayoutGrid::Kind6, 1, 1);
    if (!options || !panelCell || options->locations.size() < static_cast<size_t>(optionCount) || panelCell->locations.empty())
        return;
    const float side = static_cast<float>(static_cast<int>(std::min(options->cellSize.width, options->cellSize.height)));
    // Takes the same margin off both sides, based on the shorter one, so neither can reach zero. A
    // cell of 180 by 220 gives a clock of 126 by 166.
    optionSize = Size(options->cellSize.width - 0.3f * side, options->cellSize.height - 0.3f * side);

    auto panel = std::make_unique<Schema::AttributeSpriteSchema>();
    std::set<std::string> drawn;
    for (int i = 0; i < optionCount; ++i) {
        int hour = 0, minute = 0;
        do {
            hour = Utilities::getRandomNumberWithinRange(kMinHour, kMaxHour + 1);
            // Gives 0 or 30, so the quarter phrases of composeTimeText do not come up in this
            // round.
            minute = 30 * Utilities::getRandomNumberWithinRange(0, 2);
        } while (!drawn.insert(Utilities::itos(hour) + ":" + Utilities::itos(minute)).second);
        if (i == correctIndex) {
            const std::string text = composeTimeText(hour, minute, timeAudioId);
            panel->imageUri = Common::PotpourriSprite::getTextOnlyUri(kPanelImage, text, Controls::ColorPicker::ORANGE, 0);
        }
        auto* clock = new Schema::AttributeSpriteSchema();
        clock->imageUri = Common::PotpourriSprite::getTickTockClockUri(hour, minute);
        clock->zOrder = 2;
        clock->position = options->locations[static_cast<size_t>(i)];
        clock->fitSize = optionSize;
        clock->isSolution = i == correctIndex;
        clock->selector = "tickTockClock";
        quiz->spriteSchemas.push_back(clock);
    }
    panel->isHole = true;
    // Must follow the loop, which sets timeAudioId when it reaches the right clock.
    panel->touchEndAudio = Common::ResourceLoader::getInstance()->getAudio(timeAudioId);
    panel->position = panelCell->locations.front();
    panel->selector = "tickTockTimePanel";
    quiz->spriteSchemas.push_back(panel.release());
}

void TickTockQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    schedule([this](float elapsed) { updateSecondTick(elapsed); }, 0.2f, kSecondHandTimerKey);
    Services::AudioManager::getInstance()->playBackgroundMusicFromId("clock_ticking", 0.2f);
}

void TickTockQuiz::updateSecondTick(float) {
    // Five ticks a second of 1.2 degrees make 6 degrees a second, a full turn in a minute. A step
    // lasts 0.1 seconds, so it is normally over before the next tick 0.2 seconds later. The
    // elapsed time is ignored, so a late tick is not made up for.
    for (Node* hand : Common::DomUtils::querySelectorAll(this, kSecondHand)) hand->runAction(RotateBy::create(0.1f, 1.2f));
}

void TickTockQuiz::playTimeAudio() {
    Services::AudioManager::getInstance()->playAudioFromId(timeAudioId);
    unschedule(kTimeAudioKey);
}

void TickTockQuiz::onSolutionSpriteClicked(Node* node) {
    showSparkle(node);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // Ten turns of 10 degrees swing the flower through 100 degrees in two seconds. A clock with no
    // child of this tag just skips it.
    if (Node* flower = Common::DomUtils::getChildByTag(node, kFlowerTag))
        flower->runAction(Repeat::create(RotateBy::create(0.2f, 10.0f), 10));
    // Silences the sound but leaves the timer of loadView running, so the hands go on.
    stopTicking();
}

void TickTockQuiz::onNonSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onNonSolutionSpriteClicked(node);
    showCross(node);
}

// The cross fades within a second and then leaves the layer, so crosses never pile up unseen.
void TickTockQuiz::showCross(Node* node) {
    Schema::RealWorldObjectSchema* cross = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kCross);
    if (!node || !cross) {
        log("TickTockQuiz: no cross picture \"%s\"", kCross);
        return;
    }
    Sprite* mark = Sprite::create(cross->imagePath);
    if (!mark) return;
    // The box is in the coordinates of the node's parent, while the cross is added to this layer,
    // so the two agree when the clock is a direct child of the layer.
    const Rect box = node->getBoundingBox();
    mark->setPosition(box.getMidX(), box.getMidY());
    mark->setScale(0.6f);
    addChild(mark, 20000);
    mark->runAction(Sequence::create(FadeOut::create(1.0f), RemoveSelf::create(), nullptr));
}

void TickTockQuiz::stopTicking() { Services::AudioManager::getInstance()->stopAllBackgroundAudio(); }

}  // namespace Quiz
}  // namespace QvApp
