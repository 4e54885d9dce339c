#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class RealWorldSceneObjectSchema;
class RealWorldSceneSchema;
}  // namespace Schema
namespace Quiz {

struct QuizSet;
class ScenePlacement;

// Tens and ones: a platform shows a two-digit number (11 to 99, no digit 0), tens on the left and
// ones on the right; beside it stand a tens rod and a ones rod. The child drags beads onto the rods,
// as many tens beads as the tens digit and as many ones beads as the ones digit; each accepted bead
// settles on the next free place of its rod and the next bead of that kind comes below the rod. A
// bead dropped anywhere but on its own rod goes back and counts a wrong attempt.
class TensAndOnesQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "TensAndOnesQuiz";
    static constexpr const char* SceneId = "RealWorldScene_142";
    static TensAndOnesQuiz* create();
    TensAndOnesQuiz();
    ~TensAndOnesQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    // The asked number from a draw of 10..99: a multiple of ten becomes the next number.
    static int askedNumber(int drawn);
    // The first n positions, last first.
    static std::vector<cocos2d::Vec2> keepFirstReversed(const std::vector<cocos2d::Vec2>& positions, int n);

    int tens() const { return tens_; }
    int ones() const { return ones_; }

private:
    bool setupQuestion();
    std::vector<Schema::AttributeSpriteSchema*> createDigitSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createRodSchemas();
    std::vector<Schema::AttributeSpriteSchema*> createBeadSchemas();
    void showNextBead(cocos2d::Node* bead);
    std::string rodImage(const std::string& kind) const;
    int digitOf(const std::string& kind) const { return kind == "tens" ? tens_ : ones_; }
    cocos2d::Vec2 standCentre(const std::string& kind) const;

    Schema::RealWorldSceneSchema* scene_ = nullptr;
    Schema::AttributeQuizSchema* quizSchema_ = nullptr;
    QuizSet* currentSet_ = nullptr;
    int tens_ = 0;
    int ones_ = 0;
    std::unique_ptr<ScenePlacement> placement_;
    Controls::GridSchema* platformGrid_ = nullptr;  // LayoutHelper's
    int tensPlaced_ = 0;
    int onesPlaced_ = 0;
    cocos2d::Vec2 tensStandPos_;
    cocos2d::Vec2 onesStandPos_;
};

}  // namespace Quiz
}  // namespace QvApp
