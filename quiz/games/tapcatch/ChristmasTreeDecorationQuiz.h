#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Sprite;
}

namespace QvApp {
namespace Controls {
class div;
}
namespace Quiz {

// Free play: the child picks one of four Christmas trees, decorates it with balls, candy and socks
// dragged from a board of four tabs, and picks the star for its top. No answers and no end: the
// child leaves through home or next.
class ChristmasTreeDecorationQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "ChristmasTreeDecorationQuiz";
    static ChristmasTreeDecorationQuiz* create();

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    const std::string& getChosenTree() const { return chosenTree; }
    cocos2d::Sprite* getTopStar() const { return topStar; }
    void onExit() override;

private:
    void showTreeChoices();
    void onTreeChosen(const std::string& name);
    void showDecorationBoard();
    void onTabClicked(const std::string& tab, int index, Controls::div* panel);
    void showTab(int index, Controls::div* panel);
    void fillDecorationPanel(Controls::div* panel, const std::string& tmpl, int count, float largestScale);
    void showStarChoices(Controls::div* panel);
    void setTreeStar(const std::string& name);
    void listenForStarDrags();
    void dropStarDrag();

    Schema::AttributeQuizSchema* quizSchema = nullptr;
    int treeCount = 4;
    Controls::GridSchema* treeGrid = nullptr;
    std::vector<cocos2d::Node*> treeChoices;
    std::string chosenTree;
    Controls::GridSchema* tabGrid = nullptr;
    std::string previousTab;
    std::string selectedTab;
    int selectedTabIndex = 0;
    cocos2d::Sprite* topStar = nullptr;
    cocos2d::EventListenerTouchOneByOne* starDragListener = nullptr;
    cocos2d::Node* draggedStarSource = nullptr;  // the star on the board a drag started from
    cocos2d::Sprite* draggedStar = nullptr;      // the copy that follows the finger
    std::string draggedStarName;
    cocos2d::Vec2 starDragStart;
};

}  // namespace Quiz
}  // namespace QvApp
