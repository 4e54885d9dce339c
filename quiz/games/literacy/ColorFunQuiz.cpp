/*
 * Runs a garden in which each tapped item makes one seed grow. getData opens the set, works out
 * the item positions, confirms that the scene has the nodes it needs and only then builds the
 * question with its three items. A tap turns the item's selector into the matching seed and rain
 * selectors, picks a colour and starts a timed chain of steps that read those members later.
 * onQuizProcessingComplete adds a pause before the completion routine.
 */
#include "games/literacy/ColorFunQuiz.h"

#include <cstdlib>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/literacy/WordQuizSupport.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Url.h"

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using namespace cocos2d;

namespace {
const char* const kScene = "common/scenes/scene165/";
}

// Each name is also text in two picture names and an audio key: "red" needs rws165_seed_8_red.png,
// rws165_seed_9_red.png and the sound color_red. A new colour needs all three.
const char* const ColorFunQuiz::ColourNames[ColourCount] = {"black", "blue",   "brown",  "cyan", "green", "grey",
                                                           "orange", "pink", "purple", "red",  "white", "yellow"};

ColorFunQuiz* ColorFunQuiz::create() { return createQuizLayer<ColorFunQuiz>(); }

// With a width of 480, clouds stand at x = 100, 240 and 380; cans, shifted by 30 and spaced wider,
// at 100, 270 and 440.
std::vector<Vec2> ColorFunQuiz::itemPositions(const std::string& setId, float visibleWidth) {
    const bool cans = setId == CanGarden;
    const float offset = cans ? 30.0f : 0.0f;
    const float spacing = cans ? 170.0f : 140.0f;
    const float cx = visibleWidth / 2 + offset;
    return {Vec2(cx - spacing, 225), Vec2(cx, 225), Vec2(cx + spacing, 225)};
}

Schema::AttributeQuizSchema* ColorFunQuiz::getData() {
    _quizName = launchQuizName();
    _set = openPlayData().set;
    if (!_set) return nullptr;
    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();
    _positions = itemPositions(_set->id, Utilities::getVisibleSize().width);
    if (!checkGardenNodes()) return nullptr;

    _quiz = createSetQuestionSchema(*_set, std::string());
    _quiz->showsQuestionBar = true;
    createItemSchemas();
    return _quiz;
}

// Stops the quiz before it is built when a node is missing, since growSeed and playRain return
// without a message when they find none. The ids for i = 1 are rws165_seed_1_1 and
// rws165_rain_frame_0_1, the same patterns that a tap builds.
bool ColorFunQuiz::checkGardenNodes() {
    const std::string sceneId = Common::Url(_set->bgImg).getParam("id");
    Schema::RealWorldSceneSchema* scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(sceneId);
    if (!scene) {
        logCannotBuild(_quizName, _set, "no garden scene \"" + sceneId + "\"");
        return false;
    }
    for (int i = 1; i <= ItemCount; ++i)
        for (const char* tmpl : {"rws165_seed_1_{0}", "rws165_rain_frame_0_{0}"}) {
            const std::string id = Utilities::format(tmpl, i);
            if (!RealWorld::RealWorldSceneStore::getInstance()->getSceneObjectById(scene->objects, id)) {
                logCannotBuild(_quizName, _set, "no node \"" + id + "\" in \"" + sceneId + "\"");
                return false;
            }
        }
    return true;
}

// Needs _positions and _quiz to be set already. An item picture missing from the catalogue leaves
// an empty image path.
void ColorFunQuiz::createItemSchemas() {
    const char* id = _set->id == CanGarden ? "rws165_watercan_1" : "rws165_cloud";
    Schema::RealWorldObjectSchema* item = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(id);
    for (int i = 0; i < ItemCount; ++i) {
        auto* record = new Schema::AttributeSpriteSchema();
        record->imageUri = item ? item->imagePath : std::string();
        record->position = _positions[static_cast<size_t>(i)];
        record->scale = 0.8f;
        record->isDraggable = false;
        record->isHole = false;
        record->idleEffect = 0;
        // onSolutionSpriteClicked reads the number after the last underscore back, so this form
        // must not change on its own.
        record->selector = Utilities::format("item_{0}", i);
        record->isSolution = true;
        _quiz->spriteSchemas.push_back(record);
    }
}

void ColorFunQuiz::loadView(Schema::AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

std::string ColorFunQuiz::pickRandomColour() {
    return ColourNames[Utilities::getRandomNumberWithinRange(0, ColourCount)];
}

void ColorFunQuiz::onSolutionSpriteClicked(Node* item) {
    if (!item) return;
    pauseAttributeProcessing();
    const std::string selector = DomUtils::getSelector(item);
    // "item_1" gives 1, and the scene counts from 1, so the seed is rws165_seed_1_2. One set of
    // members serves all items, so they must keep these values until the delayed growSeed has run.
    const int i = std::atoi(selector.substr(selector.rfind('_') + 1).c_str());
    _seedSelector = Utilities::format("rws165_seed_1_{0}", i + 1);
    _rainSelector = Utilities::format("rws165_rain_frame_0_{0}", i + 1);
    _colour = pickRandomColour();
    const std::string audio = Common::ResourceLoader::getInstance()->getAudio("color_" + _colour);
    auto say = CallFuncN::create([audio](Node* n) { AttributeBasedQuizLayer::playEffectOnClick(n, audio); });
    auto resume = CallFunc::create([this] { resumeAttributeProcessing(); });
    // Times from the tap with a can: rain at 0.4 s, seed at 0.8, colour name at 1.6, resume at
    // 2.4. With a cloud the rain starts at once, then seed at 0.4, name at 1.2, resume at 2.0.
    // Resuming is the last step, to match the pause made at the start.
    if (_set && _set->id == CanGarden) {
        item->runAction(Sequence::create(CallFuncN::create([this](Node* n) { pourWateringCan(n); }),
                                         DelayTime::create(0.4f), CallFunc::create([this] { playRain(); }),
                                         DelayTime::create(0.4f), CallFunc::create([this] { growSeed(); }),
                                         DelayTime::create(0.8f), say, DelayTime::create(0.8f), resume, nullptr));
    } else {
        item->runAction(Sequence::create(CallFunc::create([this] { playRain(); }), DelayTime::create(0.4f),
                                         CallFunc::create([this] { growSeed(); }), DelayTime::create(0.4f),
                                         DelayTime::create(0.4f), say, DelayTime::create(0.8f), resume, nullptr));
    }
    // A grown item is answered: one correct attempt, done, no longer clickable.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(item);
}

// The first seven frames are shared by all colours; the last two depend on _colour, which is why
// it is chosen before the chain starts.
void ColorFunQuiz::growSeed() {
    Node* seed = DomUtils::querySelector(this, _seedSelector);
    if (!seed) return;
    std::vector<std::string> frames;
    for (int k = 1; k <= 7; ++k) frames.push_back(Utilities::format(std::string(kScene) + "rws165_seed_{0}.png", k));
    frames.push_back(Utilities::format(std::string(kScene) + "rws165_seed_8_{0}.png", _colour));
    frames.push_back(Utilities::format(std::string(kScene) + "rws165_seed_9_{0}.png", _colour));
    if (Animate* a = Utilities::createAnimateFromFrameList(frames, 0.15f, 1, false)) seed->runAction(a);
}

void ColorFunQuiz::playRain() {
    Node* rain = DomUtils::querySelector(this, _rainSelector);
    if (!rain) return;
    std::vector<std::string> frames;
    for (int k = 1; k <= 8; ++k)
        frames.push_back(Utilities::format(std::string(kScene) + "rws165_rain_frame_{0}.png", k));
    // These are pictures 7 and 8, which go on after the full run has played. A counted Repeat is
    // used because a Sequence needs steps of finite length, which RepeatForever does not have.
    const std::vector<std::string> last = {frames[6], frames[7]};
    Animate* fall = Utilities::createAnimateFromFrameList(frames, 0.1f, 1, false);
    Animate* loop = Utilities::createAnimateFromFrameList(last, 0.1f, 1, true);
    if (fall && loop) rain->runAction(Sequence::create(fall, Repeat::create(loop, 16000), nullptr));
}

// The argument is the node that is running the action, so it is not null here.
void ColorFunQuiz::pourWateringCan(Node* can) {
    std::vector<std::string> frames;
    for (int k = 1; k <= 3; ++k)
        frames.push_back(Utilities::format(std::string(kScene) + "rws165_watercan_{0}.png", k));
    if (Animate* a = Utilities::createAnimateFromFrameList(frames, 0.1f, 1, false)) can->runAction(a);
}

// Touches go off before the wait, so that no tap comes in during the last two seconds.
void ColorFunQuiz::onQuizProcessingComplete() {
    disableTouches();
    runAction(Sequence::create(DelayTime::create(2.0f),
                               CallFunc::create([this] { callBaseQuizProcessingComplete(this); }), nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
