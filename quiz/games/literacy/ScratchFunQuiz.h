#pragma once

// Quiz key 105, "ScratchFunQuiz": a scratch card hiding one picture object, chosen at random from a
// named object set of the catalogue. The card shows the set's background with a dark grey silhouette
// of the object at its centre and covers the whole window (scaled evenly, what overhangs cropped
// alike on both sides, the object scaled with it). The child scratches it away as on the scratch
// pad, and once more than 85 percent of the object (the silhouette the child sees on the dark card)
// is scratched free the cover vanishes, the object's name is spoken, the card pulses and the quiz
// completes (scored by time).
//
// A file without sets, an object set the catalogue does not hold or an empty one, and a card that
// cannot be made skip the quiz (logged; no score).

#include <utility>
#include <vector>

#include "games/literacy/ScratchPad.h"

namespace QvApp {
namespace Schema {
class RealWorldObjectSchema;
}

namespace Quiz {

class ScratchFunQuiz : public ScratchPad {
public:
    static ScratchFunQuiz* create();

    bool init(QuizLaunchInfo* launchInfo) override;
    // The spoken name and the card's pulse, then the scratch pad's completion.
    void complete() override;

    const Schema::RealWorldObjectSchema* getCurrentObject() const { return currentObject; }
    // The share of the hidden object's own points scratched (the whole card's when the object has no
    // points to measure).
    float getScratchPercentage() const override;

protected:
    template <class QuizLayer>
    friend QuizLayer* createQuizLayer();
    ScratchFunQuiz() = default;

private:
    // The card of the set's background with the object's grey picture on it, tinted dark.
    AttributeQuizBaseSprite* createCoverPicture(const std::string& background, const std::string& imageSource);
    // The coloured card: the background with the object's picture.
    cocos2d::Sprite* createRevealedPicture(const std::string& background, const std::string& imageSource);
    // The grid cells that the object's picture covers with its drawn (opaque) points.
    void findObjectCells(AttributeQuizBaseSprite* picture);

    const QuizSet* currentSet = nullptr;                         // not owned
    const Schema::RealWorldObjectSchema* currentObject = nullptr;  // the catalogue's
    std::vector<std::pair<int, int>> objectCells;                  // grid column and row
};

}  // namespace Quiz
}  // namespace QvApp
