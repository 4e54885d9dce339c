/*
 * Picks what a sequence round shows and runs the caterpillar's closing animation. chooseSequence
 * cuts a run of neighbouring objects out of an ordered list, and chooseGaps draws which places in
 * it are left open. The Caterpillar functions size the segments, describe the face, and queue one
 * delayed action per body part plus a last one on the layer that ends the quiz.
 */
#include "games/matching/SequenceRounds.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "dom/DomUtils.h"
#include "framework/AttributeBasedQuizLayer.h"
#include "framework/QuizLayerRoutines.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {
namespace Matching {

using Common::Utilities;

SequenceStretch chooseSequence(const std::vector<Schema::RealWorldObjectSchema*>& objects, size_t length) {
    SequenceStretch stretch;
    if (length == 0 || objects.size() < length) return stretch;
    const int spare = static_cast<int>(objects.size() - length);
    // With 10 objects and a length of 4, spare is 6 and the start is drawn from 1 to 6, so the
    // last possible stretch covers indices 6 to 9. An exact fit has to start at 0.
    stretch.start = spare >= 1 ? static_cast<size_t>(Utilities::getRandomNumberWithinRange(1, spare + 1)) : 0;
    stretch.sequence.assign(objects.begin() + static_cast<long>(stretch.start),
                            objects.begin() + static_cast<long>(stretch.start + length));
    return stretch;
}

std::vector<int> chooseGaps(int count, int slots) {
    std::vector<int> gaps;
    // The test against slots stops the loop once every index is taken, when no unused number would
    // be left to draw.
    for (int i = 0; i < count && i < slots; ++i) gaps.push_back(Utilities::getUniqueRandomNumberWithInRange(gaps, 0, slots));
    return gaps;
}

namespace Caterpillar {

Size segmentSize(const Size& cell) { return cell + Size(15, 15); }

Schema::AttributeSpriteSchema* createFaceSchema(const Vec2& cell) {
    auto* face = new Schema::AttributeSpriteSchema();
    face->imageUri = FaceImage;
    face->position = Vec2(cell.x - 30, cell.y + 60);
    face->idleEffect = 2;
    face->isClickable = false;
    face->zOrder = 502;
    face->selector = "caterpillarFace";
    return face;
}

float swellAndWiggle(AttributeBasedQuizLayer* layer, const std::function<void(Node*)>& speak) {
    if (!layer) return 0.0f;
    float t = 0.3f;
    for (Node* part : Common::DomUtils::querySelectorAll(layer, BodyPartSelector)) {
        const float s = part->getScale();
        part->runAction(Sequence::create(DelayTime::create(t), ScaleTo::create(0.2f, s + 0.08f),
                                         CallFunc::create([speak, part] { speak(part); }), DelayTime::create(0.2f),
                                         ScaleTo::create(0.2f, s), RotateBy::create(0.1f, 2), RotateBy::create(0.1f, -2),
                                         RotateBy::create(0.1f, 2), nullptr));
        // One part's actions last 0.9 s, so the next starts 0.3 s after they end. Two parts start
        // at 0.3 and 1.5 s, and completion follows at 2.7 s.
        t += 1.2f;
    }
    layer->runAction(Sequence::create(DelayTime::create(t), CallFunc::create([layer] { callBaseQuizProcessingComplete(layer); }),
                                      nullptr));
    return t;
}

}  // namespace Caterpillar
}  // namespace Matching
}  // namespace Quiz
}  // namespace QvApp
