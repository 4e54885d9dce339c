#pragma once

// Quiz key 203, "WordRecognitionQuiz": a truck with empty containers drives in; its label shows a
// two-letter word ending; four pictures stand in a row, and the child drags the ones whose English
// names carry the ending into the containers. Each right picture sparkles and its name is spoken;
// when all are loaded the light turns green, a voice says the truck is starting, the wheels spin and
// the truck drives off with its load. A wrong picture over a container is a wrong attempt.

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class Label;
}

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
class RealWorldSceneSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;

class WordRecognitionQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr int StripCount = 4;
    static constexpr int MatchingCount = 2;
    static constexpr int TruckTag = 220288;
    static constexpr float DriveOff = 3.0f;

    static WordRecognitionQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;
    // The last picture is loaded: the truck starts.
    void onQuizProcessingComplete() override;
    // The end of the truck's run.
    virtual void completeQuiz();

    const std::string& getEnding() const { return _ending; }

    // Four words from the pool: a word of two or three letters, another word of its length with the
    // same last two letters, and two words (maybe the same) without that ending. Fewer than four when
    // the pool has no such pair or no other word. `ending` gets the pair's ending.
    static std::vector<Schema::RealWorldObjectSchema*> pickWords(std::vector<Schema::RealWorldObjectSchema*> pool,
                                                                 std::string& ending);

private:
    void createSceneSpriteSchemas(Schema::RealWorldSceneSchema* scene);
    void createWordStrips(const std::vector<Schema::RealWorldObjectSchema*>& words);
    void driveTruckIn();
    cocos2d::Node* groupTruckParts();
    void runTruck();
    void spinTires();

    QuizSet* _set = nullptr;
    std::string _quizName;
    Schema::AttributeQuizSchema* _quiz = nullptr;
    std::string _ending;
    std::string _audioPrefix;
    cocos2d::Vec2 _stripRow;
    cocos2d::Size _containerSize;
    std::vector<std::string> _truckParts;
    std::vector<std::string> _wheels;
    std::string _greenLight;
    Controls::GridSchema* _grid = nullptr;
    cocos2d::Label* _label = nullptr;
    cocos2d::Node* _truck = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
