#pragma once

// What every world quiz checks before it builds a thing: the catalogue objects, object sets and
// scene nodes its set names. The first one missing logs one line naming the quiz, the set and the
// missing id, and the quiz answers null from getData (the controller skips it without a score).
// Lists the quizzes shuffle are copies of the catalogue's, shuffled with the app's one seeded
// generator, so a catalogue set keeps its own order for every other quiz.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "math/Vec2.h"
#include "utils/Utilities.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldTypeSchema;
class RealWorldSceneObjectSchema;
}  // namespace Schema

namespace Quiz {
class AttributeBasedQuizLayer;
struct QuizSet;

namespace World {

// The height of the strip along the bottom of the window that the home and next buttons take: a
// piece a child must touch stands above it.
constexpr float NavigationBarClearance = 50.0f;

class DataCheck {
public:
    DataCheck(std::string quizName, const QuizSet* set);

    // The catalogue object of that id; null (and the failure) when the catalogue has none.
    Schema::RealWorldObjectSchema* object(const std::string& id);
    // A copy of the catalogue set's object list, shuffled; empty (and the failure) when the set is
    // unknown or holds fewer than `least` objects.
    std::vector<Schema::RealWorldObjectSchema*> shuffledSet(const std::string& name, size_t least);
    // The catalogue set's object list in its own order; empty (and the failure) as shuffledSet.
    std::vector<Schema::RealWorldObjectSchema*> orderedSet(const std::string& name, size_t least);
    // The type text of a catalogue set ("" and the failure when unknown).
    std::string setType(const std::string& name);
    // The scene's node of that id; null (and the failure) when the scene or the node is missing.
    Schema::RealWorldSceneObjectSchema* sceneObject(const std::string& sceneId, const std::string& id);

    // Records a failure in the quiz's words ("has no home for \"cat\""); false, to return at once.
    bool fail(const std::string& what);
    bool ok() const { return _ok; }

private:
    std::string _quizName;
    std::string _setId;
    bool _ok = true;
};

// The attribute-based layer's own completion `seconds` from now (the level-complete event follows
// 0.2 s later): the quiz's closing animation runs meanwhile.
void completeAfter(AttributeBasedQuizLayer* layer, float seconds);

// The hint hand of the dragging quizzes: "common/chrome/quiz/hand.png" at `from` (scale 0.6,
// swinging) shows the move to `to` twice (wait 0.5 s, 1 s there, wait 0.5 s, 0.2 s back, `pause`,
// 1 s there again) and fades out, 3.4 s plus `pause` in all. Added to the layer at z-order `z`.
void showHintHand(AttributeBasedQuizLayer* layer, const cocos2d::Vec2& from, const cocos2d::Vec2& to, int z,
                  float pause, const cocos2d::Vec2& anchor = cocos2d::Vec2(0.5f, 0.5f));

// Shuffles a list with the app's generator (seeded by tests, Utilities::setRandomSeed).
template <class T>
void shuffleList(std::vector<T>& list) {
    std::shuffle(list.begin(), list.end(), Common::Utilities::getRandomGenerator());
}

}  // namespace World
}  // namespace Quiz
}  // namespace QvApp
