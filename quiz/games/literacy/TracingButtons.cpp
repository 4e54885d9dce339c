/*
 * Builds the on-screen buttons of the tracing quizzes and answers their taps. Grid functions work
 * out the cells, the catalogue supplies the pictures, and a button without a picture is logged and
 * left out while the others still appear. createLetterQuizButtons joins these steps and fills the
 * name-to-index map, which handleButtonClick later takes together with the cursor to turn a tap
 * into a code and a skip event.
 */
#include "games/literacy/TracingButtons.h"

#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "common/ads/AdsManager.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizData.h"
#include "framework/QuizEvents.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "schema/RealWorldObjectSchema.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {
namespace Tracing {

const std::vector<std::string>& letterSetIds() {
    static const std::vector<std::string> ids = {
        "cursive_alphabets", "capital_alphabets", "small_alphabets", "numbers", "shapes", "hindi"};
    return ids;
}

// A button gets 15% of the window height and the column is centred: four buttons fill 60% and
// start 20% up, six fill 90% and start 5% up.
Controls::GridSchema* createSetButtonGrid(const QuizBaseLayer& layer, int n) {
    const cocos2d::Vec2 o = layer.getQuizAreaOrigin();
    const cocos2d::Size s = Common::Utilities::getWinSize();
    cocos2d::Rect rect(o.x, (1.0f - 0.15f * n) / 2.0f * s.height + o.y, 0.085f * s.width, 0.15f * n * s.height);
    // A column of six reaches down under the home button: it starts above the navigation band.
    const float bottom = Common::Utilities::getVisibleOrigin().y + NavigationBandHeight;
    // Only the bottom edge moves and the top stays, so the cells get lower instead of sliding up.
    // In a window 640 high with its origin at 0, six buttons span 32 to 608; a band ending at 100
    // would leave a height of 508.
    if (rect.getMinY() < bottom) rect.setRect(rect.origin.x, bottom, rect.size.width, rect.getMaxY() - bottom);
    return Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, n, 1);
}

Controls::GridSchema* createNavigationGrid(const QuizBaseLayer& layer) {
    const cocos2d::Vec2 o = layer.getQuizAreaOrigin();
    const cocos2d::Size v = Common::Utilities::getVisibleSize();
    const cocos2d::Rect rect(o.x, 0.4f * v.height + o.y, v.width, 0.1f * v.height);
    return Controls::LayoutHelper::getLocationsInGrid(rect, Controls::LayoutGrid::Kind6, 1, 2);
}

// An empty result means no picture, and addButton then leaves the button out.
std::string catalogueImage(const std::string& objectId) {
    const auto* object = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(objectId);
    if (!object || object->imagePath.empty()) {
        cocos2d::log("tracing quiz: the catalogue has no picture for \"%s\"", objectId.c_str());
        return std::string();
    }
    return object->imagePath;
}

// For "numbers" the current set's id is "quizchrome_set1_button_press_numbers", the others' form
// lacks "press_".
std::string setButtonImage(const std::string& setId, bool current) {
    return catalogueImage((current ? "quizchrome_set1_button_press_" : "quizchrome_set1_button_") + setId);
}

namespace {

void addButton(cocos2d::Node* parent, const std::string& name, const std::string& image, const cocos2d::Vec2& at,
               cocos2d::Ref* target, Controls::ButtonHandler handler, int z) {
    auto* button = image.empty() ? nullptr : Controls::QvButton::createButtonWithLayer(name, image, target, handler);
    if (!button) {
        cocos2d::log("tracing quiz: button \"%s\" left out (no picture \"%s\")", name.c_str(), image.c_str());
        return;
    }
    // Opacity runs to 255, so 100 lets the scene show through at about 39% strength.
    button->setOpacity(100);
    button->setPosition(at);
    parent->addChild(button, z);
}

}  // namespace

void createSetButtons(cocos2d::Node* parent, const std::vector<std::string>& names, int current,
                      const Controls::GridSchema* grid, cocos2d::Ref* target, Controls::ButtonHandler handler,
                      const ButtonImage& image, int z) {
    if (!parent || !grid) return;
    const int n = static_cast<int>(names.size());
    for (int i = 0; i < n; ++i) {
        // Names fill the cells backwards: of four, the first takes cell 3 and the last cell 0.
        // With too few cells it is therefore the first names that are skipped.
        const int cell = n - 1 - i;
        if (cell >= static_cast<int>(grid->locations.size())) continue;
        addButton(parent, names[static_cast<size_t>(i)], image(names[static_cast<size_t>(i)], i == current),
                  grid->locations[static_cast<size_t>(cell)], target, handler, z);
    }
}

void createNavigationButtons(cocos2d::Node* parent, const Controls::GridSchema* grid, cocos2d::Ref* target,
                             Controls::ButtonHandler handler, const std::string& previousImage,
                             const std::string& nextImage, int z) {
    // Both buttons or neither: a grid with one cell draws nothing.
    if (!parent || !grid || grid->locations.size() < 2) return;
    addButton(parent, PreviousCharacterButton, previousImage, grid->locations[0], target, handler, z);
    addButton(parent, NextCharacterButton, nextImage, grid->locations[1], target, handler, z);
}

void createNavigationButtons(cocos2d::Node* parent, const Controls::GridSchema* grid, cocos2d::Ref* target,
                             Controls::ButtonHandler handler, int z) {
    createNavigationButtons(parent, grid, target, handler, catalogueImage("quizchrome_set1_swipe_left"),
                            catalogueImage("quizchrome_set1_swipe_right"), z);
}

// The list keeps duplicates but the map keeps the last index: types a, b, a give three names, with
// a at 2 and b at 1. Entries already in the map are not cleared.
std::vector<std::string> setNames(const QuizData& data, bool byType, std::map<std::string, int>& indexByName) {
    std::vector<std::string> names;
    for (const auto& set : data.sets) {
        names.push_back(byType ? set->type : set->id);
        indexByName[names.back()] = static_cast<int>(names.size()) - 1;
    }
    return names;
}

bool showsSetButtons(const QuizBaseLayer& layer, size_t setCount) {
    const QuizLaunchInfo* launch = layer.getLaunchInfo();
    return setCount > 1 && !(launch && launch->setAvailabilityConstraint);
}

// The map is filled even when the set buttons are not shown. In that case setButtonGrid is left as
// the caller passed it, so it should start out null.
void createLetterQuizButtons(QuizBaseLayer* layer, const QuizData& data, int currentSetIndex,
                             std::map<std::string, int>& setIndexById, Controls::GridSchema*& setButtonGrid,
                             Controls::GridSchema*& navigationGrid, Controls::ButtonHandler handler) {
    navigationGrid = createNavigationGrid(*layer);
    const std::vector<std::string> ids = setNames(data, false, setIndexById);
    if (showsSetButtons(*layer, ids.size())) {
        setButtonGrid = createSetButtonGrid(*layer, static_cast<int>(ids.size()));
        createSetButtons(layer, ids, currentSetIndex, setButtonGrid, layer, handler);
    }
    createNavigationButtons(layer, navigationGrid, layer, handler);
}

// Returns -1 when the tap was not applied to the cursor, otherwise applyButton's code. A null
// sender means leaving the quiz, which the ads manager's retry flag holds back.
int handleButtonClick(QuizBaseLayer* layer, cocos2d::Ref* sender, TracingCursor& cursor,
                      const std::vector<std::string>& setIds, const std::map<std::string, int>& setIndexById,
                      int count) {
    if (!layer) return -1;
    if (!sender) {
        if (!Common::AdsManager::getInstance()->getRetryFlag()) Services::Navigator::navigateBack();
        return -1;
    }
    if (!layer->areTouchesEnabled()) return -1;
    auto* node = dynamic_cast<cocos2d::Node*>(sender);
    // The cast is unchecked, so whatever is stored under this key must be a std::string. A sender
    // without it goes on with an empty name.
    const auto* name =
        node ? static_cast<const std::string*>(Common::DomUtils::getData(node, "CustomUserData")) : nullptr;
    const int code = applyButton(cursor, name ? *name : std::string(), setIds, setIndexById, count);
    // Code 0 is not logged, yet the skip event below still goes out, after applyButton has run.
    if (code != 0)
        Common::Instrumentation::getInstance()->logEventWithName(ButtonEventType,
                                                                 Common::InstEvent::GetStringFromInstType(code));
    layer->getEventDispatcher()->dispatchCustomEvent(GameLayerEvent_RaiseGameSkipEvent);
    return code;
}

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
