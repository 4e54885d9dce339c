#pragma once

// Missing objects: a composed scene in which two to four objects are missing; black silhouettes
// stand in their places. The missing objects come one at a time to the middle of the screen,
// pulsing over a soft shadow ("option_{n}", n counting down); the child drags each onto its
// silhouette, where it settles, says its name and the next one comes. A drop over another object
// or silhouette is one wrong attempt and the object comes back; the last one placed ends the quiz.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
}
namespace Quiz {

struct QuizData;

class MissingObjects : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "MissingObjects";
    static constexpr const char* QuizFileName = "MissingObjects";
    static constexpr const char* OptionSelector = "option_{0}";
    static constexpr int PulseTag = 5555;
    static constexpr int OptionZOrder = 501;

    static MissingObjects* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A drop over a hole that is not the object's own: the card sound; the framework counts the one
    // wrong attempt right after.
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // Objects still to be offered.
    int getMissingCount() const { return missingCount_; }

    // An object to place, waiting at `position` (off the screen) until it is offered.
    static Schema::AttributeSpriteSchema* createOptionSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                             const cocos2d::Vec2& position, const cocos2d::Vec2& home);
    // The black silhouette of a missing object at its place in the scene.
    static Schema::AttributeSpriteSchema* createShadowHoleSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                 const cocos2d::Vec2& position, const cocos2d::Vec2& home);

private:
    void addSceneObjectSchemas(Schema::AttributeQuizSchema* quiz,
                               const std::vector<Schema::RealWorldSceneObjectSchema*>& objects, const cocos2d::Vec2& home);
    void showNextOption();
    // Where an option of `size` is offered: the middle of the quiz area, or the point nearest it
    // from which the option, pulsing, leaves its own silhouette at `place` in view.
    cocos2d::Vec2 offerPlace(const cocos2d::Size& size, const cocos2d::Vec2& place) const;
    void startPulse(cocos2d::Node* option);
    void stopPulse(cocos2d::Node* option);
    void addDropShadow(cocos2d::Node* option);
    void removeDropShadow(cocos2d::Node* option);

    std::shared_ptr<QuizData> playData;
    int missingCount_ = 0;
    std::vector<cocos2d::Vec2> places_;  // the silhouette of option_{i + 1} stands at places_[i]
    std::string mode_;
};

}  // namespace Quiz
}  // namespace QvApp
