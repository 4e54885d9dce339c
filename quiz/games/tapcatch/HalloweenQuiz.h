#pragma once

#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"
#include "framework/TapHint.h"

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
}  // namespace cocos2d

namespace QvApp {
namespace Quiz {

struct QuizSet;

// A Halloween play scene in steps on a brick wall at night: pick the eight orange pumpkins into a
// basket, carve a face on a pumpkin, drag pumpkin faces into the boxes with the matching face and,
// for the set "set2", count the faces coming out of each box. Every tap comes through the scene's
// own touchable sprites; the quiz completes itself after the last step of its set.
class HalloweenQuiz : public AttributeBasedQuizLayer {
public:
    static constexpr const char* ClassName = "HalloweenQuiz";
    static HalloweenQuiz* create();
    ~HalloweenQuiz() override;

    Schema::AttributeQuizSchema* getData() override;
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    void onNonSolutionSpriteClicked(cocos2d::Node* node) override;

    // Pumpkins a scene gives: none below eight objects (the round cannot be played), else all.
    static bool sceneHasEnoughPumpkins(size_t objects) { return objects >= 8; }

    const std::string& getSetId() const { return setId; }
    int getPumpkinsInBasket() const { return pumpkinsInBasket; }
    int getFacesLeftToSort() const { return facesLeftToSort; }
    int getFacesToCount() const { return facesToCount; }
    int getCurrentBoxNumber() const { return currentBoxNumber; }
    // The faces sorted into box k (1 to 3): the ones it lets out to be counted.
    int getFacesInBox(int k) const { return k >= 1 && k <= 3 ? facesInBox[k - 1] : 0; }
    Controls::GridSchema* getCountingFaceGrid() const { return countingFaceGrid; }

private:
    // Scenery shared by the steps.
    cocos2d::Node* createStepNode(int zOrder);
    cocos2d::Node* createWall(const char* image);
    void addBrooms(cocos2d::Node* node);
    void addVines(cocos2d::Node* node, const std::vector<cocos2d::Node*>& pumpkins);
    void addCobweb(cocos2d::Node* node);
    cocos2d::Node* addTable(cocos2d::Node* node);
    void showCross(cocos2d::Node* node);
    static void removeStepNode(cocos2d::Node* node);
    void playRandomApplause();

    // Step 1: picking.
    void loadPumpkinPickingStep();
    void onPumpkinClicked(const std::string& name, bool orange);
    void goToFaceCarvingStep();
    // Step 2: carving.
    void loadFaceCarvingStep();
    void onFaceClicked(const std::string& face);
    void showOkButton();
    void onOkButtonClicked();
    void goToFaceSortingStep();
    // Step 3: sorting.
    void loadFaceSortingStep();
    void layoutBoxes();
    void watchSortingIdle();
    void onPegMatched(cocos2d::EventCustom* event);
    void onAllFacesSorted();
    // Step 4: counting.
    void loadCountingStep();
    void enableCountingForBox(cocos2d::Node* box);
    void enableCountingFromBox(int first);
    void onBoxClicked(cocos2d::Node* box);
    void onCountableFaceClicked(cocos2d::Node* face);
    void finishCounting();

    QuizSet* currentSet = nullptr;
    Schema::AttributeQuizSchema* quizSchema = nullptr;
    std::string setId;
    int orangePumpkinCount = 8;
    int pumpkinsInBasket = 0;
    std::vector<std::string> pumpkinsOnVine;  // the orange pumpkins still to pick, by name
    TapHint tapHint;                // the hand that taps what to pick, carve, open or count when the child waits
    std::vector<cocos2d::Node*> facesWaitingToCount;  // the faces out of the opened box, not yet tapped
    cocos2d::Node* pumpkinStepNode = nullptr;
    cocos2d::Node* carvingStepNode = nullptr;
    cocos2d::Node* sortingStepNode = nullptr;
    cocos2d::Node* countingStepNode = nullptr;
    Controls::GridSchema* faceChoiceGrid = nullptr;
    Controls::GridSchema* boxGrid = nullptr;
    Controls::GridSchema* sortingFaceGrid = nullptr;
    Controls::GridSchema* countingFaceGrid = nullptr;
    bool faceChoiceEnabled = false;
    bool okButtonShown = false;
    int facesLeftToSort = 0;
    float sortingIdleSeconds = 0.0f;  // since a face last moved (negative while the hint hand shows)
    int currentBoxNumber = 1;
    bool countingEnabled = false;
    int facesToCount = 0;
    int countedFaces = 0;
    int maxFacesToCount = 10;
    int facesInBox[3] = {0, 0, 0};
    cocos2d::EventListenerCustom* pegMatchedListener = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
