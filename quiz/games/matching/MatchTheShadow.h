#pragma once

// Pictures of catalogue objects and, apart from them, the same objects as dark shadows: the child
// drags each picture onto its own shadow. "oneToOne" sets show n pictures and their n shadows,
// "oneToMany" sets one picture and two shadows (one of them a wrong target). A set may reveal a
// second picture in the matched object's place, and the farm set "fruit_set_2" puts every matched
// fruit on a trolley that a tractor pulls away at the end.
//
// The drag, the drop test and the right and wrong bookkeeping are the layer's peg holes; this class
// builds the round and adds the feedback, the reveal and the finale. MatchTheShadowActivity and
// SequentialMatchTheShadow build on it and reuse its schema builders.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

struct QuizSet;

class MatchTheShadow : public AttributeBasedQuizLayer {
public:
    static MatchTheShadow* create();
    ~MatchTheShadow() override;

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // "effect_card_flip".
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    // The right-drop feedback, then the quieter sparkle.
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    // The layer's own once-only completion, bypassing this class's finale.
    virtual void callBaseQuizProcessingComplete();

    QuizSet* currentSet = nullptr;
    // Where the single picture of a "oneToMany" round stands; the trolley is placed from it.
    cocos2d::Rect objectArea;
    float objectScale = 1.0f;

protected:
    // A picture the child drags: its "pegholehash" is its image, a drop needs 25 % of the shadow.
    Schema::AttributeSpriteSchema* createDraggableObjectSchema(Schema::RealWorldObjectSchema* object,
                                                               const cocos2d::Vec2& position);
    // The object's shadow, the hole its picture fits.
    Schema::AttributeSpriteSchema* createShadowSchema(Schema::RealWorldObjectSchema* object,
                                                      const cocos2d::Vec2& position);

private:
    std::vector<Schema::AttributeSpriteSchema*> createOneToOneSchemas(
        const std::vector<Schema::RealWorldObjectSchema*>& objects);
    std::vector<Schema::AttributeSpriteSchema*> createOneToManySchemas(
        const std::vector<Schema::RealWorldObjectSchema*>& objects);
    void appendSchemasAtLocations(std::vector<Schema::AttributeSpriteSchema*>& out,
                                  const std::vector<Schema::RealWorldObjectSchema*>& objects,
                                  const std::vector<cocos2d::Vec2>& cells, bool shadows);
    void showMatchedObject(cocos2d::Node* picture);
    void loadTractorScene();
    // A matched picture of the farm set, now on the tractor's node, goes onto the trolley's bed.
    void rideOnTheTrolley(cocos2d::Node* picture, cocos2d::Node* tractorParent);
    bool isFarmSet() const;
};

}  // namespace Quiz
}  // namespace QvApp
