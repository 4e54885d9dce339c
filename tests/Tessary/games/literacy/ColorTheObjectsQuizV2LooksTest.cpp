// The crayon box of the colouring page with the character: the crayon that stands out of the box is
// the colour the character wears and the colour the child paints with, at the start and after a pick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSteps.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "utils/Utilities.h"

namespace curiola::games {
namespace {

using QvApp::Common::DomUtils;
using QvApp::Controls::ColorPicker;

// The colour of the one crayon that stands further out than the rest; "" when none or several do.
std::string crayonPulledOut(GameSession& s) {
    const std::vector<cocos2d::Node*> crayons = s.findAll("menuItem");
    if (crayons.size() < 2) return "";
    float inBox = 1e9f;
    for (cocos2d::Node* c : crayons) inBox = std::min(inBox, GameSession::centreOf(c).x);
    std::string out;
    int outCount = 0;
    for (cocos2d::Node* c : crayons)
        if (GameSession::centreOf(c).x > inBox + 9.0f) {
            out = DomUtils::getAttribute(c, "colorValue");
            ++outCount;
        }
    return outCount == 1 ? out : "";
}

std::string hexOf(const cocos2d::Color3B& c) { return QvApp::Common::Utilities::color3bToHex(c); }

std::string paintColour() {
    const cocos2d::Color4B c = ColorPicker::getInstance()->getColor();
    return hexOf(cocos2d::Color3B(c.r, c.g, c.b));
}

std::string bodyColour(GameSession& s) {
    cocos2d::Node* body = s.find("objectOut");
    return body ? hexOf(body->getColor()) : "";
}

cocos2d::Node* crayonOf(GameSession& s, const std::string& hex) {
    for (cocos2d::Node* c : s.findAll("menuItem"))
        if (DomUtils::getAttribute(c, "colorValue") == hex) return c;
    return nullptr;
}

TEST(ColorTheObjectsQuizV2Looks, TheCrayonOutOfTheBoxIsTheColourOfTheCharacterAndOfThePaint) {
    GameSession s(quizLink("ColorTheObjectsQuizV2"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "ColorTheObjectsQuizV2"; }, 5.0f));
    s.wait(1.5f);
    EXPECT_TRUE(s.screenshot("literacy", "ColorTheObjectsQuizV2_open"));
    EXPECT_EQ(crayonPulledOut(s), ColorPicker::RED) << "at the start the red crayon is out";
    EXPECT_EQ(paintColour(), ColorPicker::RED);
    EXPECT_EQ(bodyColour(s), hexOf(cocos2d::Color3B::RED)) << "the character starts red";

    // The child picks another crayon: that one comes out, red goes back, the character follows.
    for (const std::string& picked : {ColorPicker::BLUE, ColorPicker::GREEN, ColorPicker::RED}) {
        SCOPED_TRACE(picked);
        cocos2d::Node* crayon = crayonOf(s, picked);
        ASSERT_NE(crayon, nullptr) << "the box holds that crayon";
        s.tapAt(GameSession::centreOf(crayon));
        s.wait(1.2f);
        EXPECT_EQ(crayonPulledOut(s), picked);
        EXPECT_EQ(paintColour(), picked);
        EXPECT_EQ(bodyColour(s), picked);
    }
}

}  // namespace
}  // namespace curiola::games
