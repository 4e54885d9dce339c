#pragma once

// Hidden items: a composed scene fills the quiz area beside a white panel on the right that shows
// up to three of the scene's objects. The child finds each in the scene and taps it: it sparkles,
// gets a pink frame and a dot, is done and takes no further tap; its panel picture darkens and gets
// a black frame. Finding counts no right answer; a tap on another object is a wrong attempt. The
// last one found ends the quiz. The quiz reads its own quiz file, "HiddenItemsQuiz".

#include <list>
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

class HiddenItemsQuizLayer : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HiddenItemsQuizLayer";
    static constexpr const char* QuizFileName = "HiddenItemsQuiz";
    static constexpr const char* MatchKey = "find_objects_inscene";
    static constexpr const char* PanelSelector = "hiddenItemPanel";
    static constexpr int ItemsToFind = 3;

    static HiddenItemsQuizLayer* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    static Schema::AttributeSpriteSchema* createSceneObjectSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                  const cocos2d::Vec2& position);
    // The panel picture of an object at `place`, fitted into a panel of `panelWidth`.
    static Schema::AttributeSpriteSchema* createPanelItemSchema(const Schema::RealWorldSceneObjectSchema& object,
                                                                const cocos2d::Vec2& place, float panelWidth);
    // The object ids that occur more than once, each once, ascending.
    static std::vector<std::string> findRepeatedIds(std::vector<Schema::RealWorldSceneObjectSchema*> objects);
    static int countOccurrences(const std::list<std::string>& ids, const std::string& id);

private:
    std::shared_ptr<QuizData> playData;
};

}  // namespace Quiz
}  // namespace QvApp
