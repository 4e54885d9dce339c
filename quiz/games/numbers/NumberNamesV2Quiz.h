#pragma once

#include <string>
#include <vector>

#include "games/numbers/NumberNamesQuiz.h"

namespace QvApp {
namespace Quiz {

// Number names, tap version: the screen of NumberNamesQuiz with a spinning flower and a butterfly
// that flaps its wings. The child taps the card that names the numeral: it sparkles, the number is
// spoken and the butterfly flies to the card's right edge. A tap on the other card is a wrong
// attempt. The cards show the words capitalised (the catalogue keeps its own words).
class NumberNamesV2Quiz : public NumberNamesQuiz {
public:
    static constexpr const char* ClassName = "NumberNamesV2Quiz";
    // The butterfly's selector; "{0}" of the frame template is its frame folder, "{1}" the frame.
    static const char* const butterflyObjectId;
    static const char* const butterflyFrameTemplate;

    static NumberNamesV2Quiz* create();

    void loadView(Schema::AttributeQuizSchema* quiz) override;
    void onSolutionSpriteClicked(cocos2d::Node* node) override;
    std::vector<Schema::AttributeSpriteSchema*> createOptionSchemas() override;
    Schema::AttributeSpriteSchema* createButterflySchema() override;

    // Frame ids from `start` up to start + n - 1 and back down: 2n - 1 ids.
    static std::vector<std::string> buildPingPongFrameIds(int n, int start);

private:
    void playNumberAudio();
    void flyButterflyTo(cocos2d::Vec2 target);
    void animateButterfly();
    void spinFlower();

    std::string butterflySet_;
};

}  // namespace Quiz
}  // namespace QvApp
