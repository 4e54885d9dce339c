#pragma once

// The set and character buttons of the tracing quizzes: a column of set buttons at the left edge,
// "previousCharacter" / "nextCharacter" in a band across the screen, and the handler that moves
// the class's cursor and reloads the quiz through the skip event.
//
// A quiz class keeps its own TracingCursor and a member `void onButtonClicked(cocos2d::Ref*)`
// (the QvButton handler) that calls handleButtonClick with it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/QvButton.h"
#include "games/literacy/TracingCursor.h"

namespace cocos2d {
class Node;
class Ref;
}  // namespace cocos2d

namespace QvApp {
namespace Controls {
struct GridSchema;
}
namespace Quiz {
class QuizBaseLayer;
struct QuizData;
namespace Tracing {

// The set ids whose buttons the letter tracing quiz's handler knows.
const std::vector<std::string>& letterSetIds();  // "cursive_alphabets", "capital_alphabets", ...

// The band at the window's bottom that the home and next buttons take (5 + 39 points), with a gap.
constexpr float NavigationBandHeight = 48.0f;
// The hint button's column at the window's right edge (its width, the edge and a gap).
constexpr float HintColumnWidth = 50.0f;
// The home (left) and next (right) buttons' columns at the window's bottom corners, with a gap.
constexpr float NavigationButtonColumn = 50.0f;

// n rows, 1 column at the left edge, centred in height: the rectangle (ox, (1 - 0.15 n) / 2 x S.h
// + oy, 0.085 S.w, 0.15 n x S.h), (ox, oy) the quiz area's origin and S the window size; its
// bottom is raised above the navigation band where it would reach into it.
Controls::GridSchema* createSetButtonGrid(const QuizBaseLayer& layer, int n);
// 1 row, 2 columns: a band across the screen at 40 % of its height, (ox, 0.4 V.h + oy, V.w,
// 0.1 V.h), V the visible size.
Controls::GridSchema* createNavigationGrid(const QuizBaseLayer& layer);

// The picture of a catalogue object ("" and a log line when the catalogue lacks it).
std::string catalogueImage(const std::string& objectId);
// "quizchrome_set1_button_press_<id>" for the current set, else "quizchrome_set1_button_<id>".
std::string setButtonImage(const std::string& setId, bool current);

using ButtonImage = std::function<std::string(const std::string& name, bool current)>;

// One button per name (set i at cell n - 1 - i of the grid, so the first set is on top), named
// by it, its picture from `image`, opacity 100, the handler (target->*handler)(button), added to
// `parent` at z. A button whose picture is missing is left out (logged).
void createSetButtons(cocos2d::Node* parent, const std::vector<std::string>& names, int current,
                      const Controls::GridSchema* grid, cocos2d::Ref* target, Controls::ButtonHandler handler,
                      const ButtonImage& image = setButtonImage, int z = 100);
// "previousCharacter" at cell 0 and "nextCharacter" at cell 1 of the grid, opacity 100.
void createNavigationButtons(cocos2d::Node* parent, const Controls::GridSchema* grid, cocos2d::Ref* target,
                             Controls::ButtonHandler handler, const std::string& previousImage,
                             const std::string& nextImage, int z = 100);
// The same with the catalogue's "quizchrome_set1_swipe_left" and "quizchrome_set1_swipe_right".
void createNavigationButtons(cocos2d::Node* parent, const Controls::GridSchema* grid, cocos2d::Ref* target,
                             Controls::ButtonHandler handler, int z = 100);

// The name of each of the quiz data's sets (its id, or its type when byType), in order, each mapped
// to its index in indexByName.
std::vector<std::string> setNames(const QuizData& data, bool byType, std::map<std::string, int>& indexByName);
// Whether a play shows the set buttons: more than one set and a launch that does not constrain the
// sets.
bool showsSetButtons(const QuizBaseLayer& layer, size_t setCount);

// The buttons of LearnToWrite and the quizzes laid out like it, all calling (layer->*handler): the
// navigation grid with "previousCharacter" and "nextCharacter", and, when showsSetButtons, the set
// grid with one button per set id (the current set pressed). setIndexById maps every set id to its
// index.
void createLetterQuizButtons(QuizBaseLayer* layer, const QuizData& data, int currentSetIndex,
                             std::map<std::string, int>& setIndexById, Controls::GridSchema*& setButtonGrid,
                             Controls::GridSchema*& navigationGrid, Controls::ButtonHandler handler);

// The button handler. No sender (the back key): navigates back unless an ad asked for a retry.
// While the layer's touches are disabled: nothing. Otherwise applyButton with the button's name
// (its "CustomUserData"), logs the code, and dispatches "GameLayerEvent_RaiseGameSkipEvent" on the
// layer's event dispatcher so the quiz controller reloads the quiz. Returns the code (0 when the
// name changed nothing, -1 when nothing was dispatched).
int handleButtonClick(QuizBaseLayer* layer, cocos2d::Ref* sender, TracingCursor& cursor,
                      const std::vector<std::string>& setIds, const std::map<std::string, int>& setIndexById,
                      int count);

}  // namespace Tracing
}  // namespace Quiz
}  // namespace QvApp
