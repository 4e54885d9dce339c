#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Rect.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldSceneObjectSchema;
class RealWorldSceneSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;
class ScenePlacement;

// Aquarium sums (the scene fitted to the quiz area's width): two small aquariums hold 1 to 5 fish each, number boards show both counts and
// their sum, a plus and an equal sign stand between them. The child taps the fish one by one; each
// sparkles, the running count is spoken and the fish swims through the pipe into the next free
// place of the large aquarium. Every fish is an answer; nothing else reacts to a tap.
class AquariumNumberAddQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "AquariumNumberAddQuiz";
    static constexpr const char* SceneId = "RealWorldScene_141";
    static constexpr int LargestAddend = 5;
    static AquariumNumberAddQuiz* create();
    AquariumNumberAddQuiz();
    ~AquariumNumberAddQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    int leftCount() const { return leftCount_; }
    int rightCount() const { return rightCount_; }
    int movedFishCount() const { return movedFishCount_; }

private:
    bool createQuestion();
    Schema::RealWorldSceneObjectSchema* getSceneObject(const std::string& id) const;
    cocos2d::Rect getSmallAquariumWaterRect(const std::string& side) const;
    void computeLargeAquariumSlots();
    std::vector<Schema::AttributeSpriteSchema*> createNumberBoardSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createFishSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createFishGroup(const cocos2d::Rect& rect, const std::string& side,
                                                                int count, bool mirrored);
    std::vector<Schema::AttributeSpriteSchema*> createPipeSchemas();
    std::vector<cocos2d::Vec2> createFishPath(const Schema::AttributeSpriteSchema& fish);

    Schema::RealWorldSceneSchema* scene_ = nullptr;
    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    QuizSet* currentSet_ = nullptr;
    std::vector<Schema::RealWorldObjectSchema*> fishObjects_;
    int leftCount_ = 0;
    int rightCount_ = 0;
    int totalCount_ = 0;
    cocos2d::Rect leftWaterRect_;
    cocos2d::Rect rightWaterRect_;
    // Free places of the large aquarium; the next is the last.
    std::vector<cocos2d::Vec2> largeAquariumSlots_;
    int movedFishCount_ = 0;
    std::unique_ptr<ScenePlacement> placement_;
};

}  // namespace Quiz
}  // namespace QvApp
