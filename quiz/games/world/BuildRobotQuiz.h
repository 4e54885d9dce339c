#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "games/world/RobotObjectData.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}
namespace Quiz {

// A machine with turning gears, a robot with shaped holes (its robot object file) and a tray of four
// shaped pieces at the left: the child drags each piece into the hole of its shape; with every hole
// filled the robot waves. Pieces are outer pictures ("customKey2" + shape) with an inner one
// ("customKey1" + shape) inside; holes are "customKey3" + shape, their blinking boundaries the
// hole picture with "customKey3" replaced by "customKey1".
class BuildRobotQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "BuildRobotQuiz";
    static constexpr int PieceCount = 4;

    static BuildRobotQuiz* create();

    void onQuizProcessingComplete() override;
    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void endSpriteMoveActionToHole(cocos2d::Node* node) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // Four hole tags from [41, 140): distinct, and no tag is the double (the boundary's tag) of
    // another, so every hole finds its own boundary.
    static std::vector<int> holeTags(size_t count);
    // The pieces for the holes: one candidate per hole shape it matches, then candidates that match
    // none while places are spare; shuffled, at most `count`.
    static std::vector<Schema::RealWorldObjectSchema*> choosePieces(const std::vector<Schema::RealWorldObjectSchema*>& candidates,
                                                                     const std::vector<RobotHole>& holes, size_t count);

private:
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    RobotRecord robot;
    std::string hintShape;
};

}  // namespace Quiz
}  // namespace QvApp
