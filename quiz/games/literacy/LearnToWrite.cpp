/*
 * Carries one tracing play from setup to finish. getData opens a character through the shared
 * tracing helpers, copies the result into the fields, lays out the buttons and crayon entries and
 * hooks up the completion listener. loadView comes after it, because it builds the view from that
 * schema and switches on the point matcher of that sprite. A finished trace leads to
 * onTraceComplete, which repaints it and ends the quiz; button clicks go to the shared handler
 * together with the cursor, which outlives the layer.
 */
#include "games/literacy/LearnToWrite.h"

#include <algorithm>
#include <new>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "controls/TraceableSprite.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "framework/QuizManager.h"
#include "games/literacy/TracingButtons.h"
#include "games/literacy/TracingCharacter.h"
#include "games/literacy/TracingRepaint.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;

LearnToWrite* LearnToWrite::create() { return createQuizLayer<LearnToWrite>(); }

// The listener's lambda captures this layer, so the listeners must be gone before the layer is.
LearnToWrite::~LearnToWrite() { _traceListeners.removeAll(); }

// The function-local static makes one cursor for all instances, so the place in the sets is kept
// when a layer is destroyed and the next play creates a new one.
Tracing::TracingCursor& LearnToWrite::cursor() {
    static Tracing::TracingCursor c;
    return c;
}

Schema::AttributeQuizSchema* LearnToWrite::getData() {
    const std::string quizName = getLaunchInfo() ? getLaunchInfo()->quizName : std::string("LearnToWrite");
    Tracing::TracingCursor& c = cursor();
    Tracing::TracingPlay play;
    _tracingSprite = Tracing::openCharacterPlay(*this, c, play, false);
    // Without a sprite there is nothing to trace; a null schema is returned before buttons,
    // crayons or listeners are made.
    if (!_tracingSprite) return nullptr;
    _data = play.data;
    _set = play.set;
    _character = play.character;
    _characterIndex = play.characterIndex;
    _characterCount = play.characterCount;

    Tracing::createLetterQuizButtons(this, *_data, c.currentSetIndex, _setIndexById, _setButtonGrid, _navigationGrid,
                                     static_cast<Controls::ButtonHandler>(&LearnToWrite::onButtonClicked));

    setPanelAdWanted(true);
    if (_set->isFullBleed) applyFullBleed();

    _quiz = createSetQuestionSchema(
        *_set, _character ? std::optional<std::string>(_character->kind) : std::nullopt);
    createCrayonGrid();
    // The slot follows i, not the number of entries made so far, so a missing crayon leaves a gap:
    // without crayon_set1_crayon_3, crayon 4 still stands in the fourth slot.
    for (int i = 0; i < 6; ++i) {
        const std::string id = "crayon_set1_crayon_" + Common::Utilities::itos(i + 1);
        auto* crayon = objectStore ? objectStore->getObject(id) : nullptr;
        if (!crayon || i >= static_cast<int>(_crayonGrid->locations.size())) {
            cocos2d::log("LearnToWrite: crayon \"%s\" left out (not in the catalogue)", id.c_str());
            continue;
        }
        auto* entry = new Schema::ColorBoardSchema();
        entry->colorCode = crayon->colorCode;
        entry->src_img = crayon->imagePath;
        entry->rotation = -90;
        entry->scale = 1.0f;
        // The casts cut the grid position to whole points, so 850.7 becomes 850.
        entry->x = static_cast<float>(static_cast<int>(_crayonGrid->locations[static_cast<size_t>(i)].x));
        entry->y = static_cast<float>(static_cast<int>(_crayonGrid->locations[static_cast<size_t>(i)].y));
        _quiz->colorBoards.push_back(entry);
    }

    const cocos2d::Size area = getQuizAreaSize();
    const Vec2 visible = Common::Utilities::getVisibleOrigin();
    _tracingSprite->setPosition(Vec2(area.width / 2 + visible.x, area.height / 2 + visible.y));
    Tracing::applyTracingParameters(_tracingSprite);
    // A scale above zero replaces the one the sprite has after applyTracingParameters, so this has
    // to follow that call; otherwise the sprite keeps what it has.
    const float brush = Tracing::brushScaleForSet(_set->id);
    if (brush > 0) _tracingSprite->brushScale = brush;
    addChild(_tracingSprite, 2000);
    _tracingSprite->setTestingActive();
    registerTraceListeners();
    return _quiz;
}

void LearnToWrite::createCrayonGrid() {
    const Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size a = getQuizAreaSize();
    // Both cases end exactly HintColumnWidth short of the area's right edge. If that width were
    // 100, an area 1000 wide would give x = min(850, 840) = 840 and a width of max(50, 60) = 60,
    // ending at 900; an area 2000 wide would give 1700 and 200, ending at 1900.
    _crayonGrid = Controls::LayoutHelper::getLocationsInGrid(
        // The column stops short of the hint button's column at the right edge, wide enough for
        // the crayons lying across it, which keep clear of the next-character arrow.
        cocos2d::Rect(std::min(0.85f * a.width, a.width - Tracing::HintColumnWidth - CrayonColumnWidth) + o.x,
                      0.17f * a.height + o.y,
                      std::max(0.15f * a.width - Tracing::HintColumnWidth, CrayonColumnWidth), 0.66f * a.height),
        Controls::LayoutGrid::Kind6, 6, 1);
}

void LearnToWrite::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    if (_tracingSprite) _tracingSprite->setPointMatcherActive();
    Tracing::putColorBoard(this, quiz);
    Tracing::ensurePaletteColor(Controls::ColorPicker::YELLOW);
    // The crayon of the colour the trace draws in stands out of the column, to the left.
    _shelf.setLayer(this);
    _shelf.setRaise(Vec2(-12.0f, 0.0f));
    _shelf.chooseDefaultColor();
    _shelf.listenToColorChanges();
}

void LearnToWrite::registerTraceListeners() {
    _traceListeners.add(getEventDispatcher(), _tracingSprite,
                        {nullptr, nullptr, [this](cocos2d::EventCustom* e) { onTraceComplete(e); }, nullptr});
}

void LearnToWrite::onTraceComplete(cocos2d::EventCustom*) {
    if (!_tracingSprite) return;
    _tracingSprite->isDrawing = false;
    Tracing::repaintTrace(this, _tracingSprite, Tracing::brushScaleForSet(_set ? _set->id : std::string()));
    auto* sprite = _tracingSprite;
    // The stars come at 0, 0.4 and 0.8 seconds and the quiz ends at 2.0, so the last sparkle has
    // 1.2 seconds to show.
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([sprite]() { Tracing::showStarSparkle(sprite, Vec2(20, 40)); }),
        cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([sprite]() { Tracing::showStarSparkle(sprite, Vec2(105, 230)); }),
        cocos2d::DelayTime::create(0.4f),
        cocos2d::CallFunc::create([sprite]() { Tracing::showStarSparkle(sprite, Vec2(190, 40)); }),
        cocos2d::DelayTime::create(1.2f), cocos2d::CallFunc::create([this]() { onQuizProcessingComplete(); }),
        nullptr));
}

void LearnToWrite::onButtonClicked(cocos2d::Ref* sender) {
    Tracing::handleButtonClick(this, sender, cursor(), Tracing::letterSetIds(), _setIndexById, _characterCount);
}

}  // namespace Quiz
}  // namespace QvApp
