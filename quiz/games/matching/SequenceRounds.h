#pragma once

// What the sequence quizzes share: the stretch of an ordered catalogue set a round shows, the gaps
// the child fills, and the caterpillar (its segments, its face, and the closing swell and wiggle
// that runs along its body before the quiz ends).

#include <functional>
#include <string>
#include <vector>

#include "math/Size.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace QvApp {
namespace Schema {
class AttributeSpriteSchema;
class RealWorldObjectSchema;
}  // namespace Schema
namespace Quiz {

class AttributeBasedQuizLayer;

namespace Matching {

// A stretch of `length` objects in set order and where it starts. The start is drawn from
// 1 .. n - length when that range is not empty (the first object is left out when it can be), else it
// is 0; with fewer than `length` objects the stretch is empty (the caller skips the round).
struct SequenceStretch {
    std::vector<Schema::RealWorldObjectSchema*> sequence;
    size_t start = 0;
};
SequenceStretch chooseSequence(const std::vector<Schema::RealWorldObjectSchema*>& objects, size_t length);

// `count` distinct gap indices below `slots`, in the order drawn (fewer when slots < count).
std::vector<int> chooseGaps(int count, int slots);

namespace Caterpillar {

inline constexpr const char* BodyPartSelector = ".caterpillarBodyPart";
inline constexpr const char* FaceImage = "common/chrome/quiz/caterpillar_face.png";

// A body segment is its grid cell grown by 15 points each way, so that neighbours overlap.
cocos2d::Size segmentSize(const cocos2d::Size& cell);
// The face, up and left of the last cell: not clickable, no idle motion, above the segments.
Schema::AttributeSpriteSchema* createFaceSchema(const cocos2d::Vec2& cell);
// Every body part of the layer in turn swells, speaks (`speak` with the part) and wiggles, 1.2 s
// apart from 0.3 s on; then the layer's own completion. Returns the time to that completion.
float swellAndWiggle(AttributeBasedQuizLayer* layer, const std::function<void(cocos2d::Node*)>& speak);

}  // namespace Caterpillar
}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
