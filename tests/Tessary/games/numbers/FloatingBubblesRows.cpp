// The floating bubbles played through the whole program (FloatingBubblesQuiz), once per shipped
// set: the row reads the picture the question names (or "burst all"), waits until the bubble has
// risen to a point a finger can reach, taps it there and sees it burst with the particles of its
// own picture's label (a number picture for a number, none for a fruit). Another bubble than the
// named one is the wrong answer.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "2d/ParticleSystem.h"
#include "LinePictures.h"
#include "NumbersRows.h"
#include "dom/DomUtils.h"
#include "games/numbers/FloatingBubblesQuiz.h"
#include "renderer/Texture2D.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {

using QvApp::Quiz::FloatingBubblesQuiz;

// The burst sound the quiz files name ("effect_pop_1"), as the audio map files it.
const char* const kPopSound = "audio/effects/effect_pop_1.mp3";
const char* const kSets[] = {"numbers", "fruits", "burst_all_numbers", "burst_all_fruits"};

std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The picture inside a bubble.
std::string pictureInBubble(cocos2d::Node* bubble) {
    return linePicture(QvApp::Common::DomUtils::querySelector(bubble, "objectInsideBubble"));
}

// Whether the bubble carries what the question names ("... the 5!", "... the Apple!").
bool carries(cocos2d::Node* bubble, const std::string& named) {
    const std::string picture = pictureInBubble(bubble);
    if (std::isdigit(static_cast<unsigned char>(named[0]))) return lineNumberIn(picture) == std::stoi(named);
    return lower(picture).find("/" + lower(named) + ".png") != std::string::npos;
}

std::string namedInQuestion(const std::string& question) {
    const auto the = question.rfind("the ");
    const auto bang = question.rfind('!');
    if (the == std::string::npos || bang == std::string::npos || bang < the) return "";
    return question.substr(the + 4, bang - the - 4);
}

// Waits (time only passes) until a finger can tap the rising bubble, then taps it where it is.
::testing::AssertionResult tapWhenInReach(GameSession& s, cocos2d::Node* bubble) {
    for (int frames = 0; frames < 600; frames += 6) {
        if (s.unreachable(bubble, GameSession::centreOf(bubble)).empty()) {
            if (s.tapNode(bubble)) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the tap was refused";
        }
        s.step(6);
    }
    return ::testing::AssertionFailure() << "the bubble never came within reach";
}

void expectTheBurstOf(GameSession& s, const std::string& picture) {
    s.skipWaiting(0.35f);
    auto* burst = dynamic_cast<cocos2d::ParticleSystem*>(s.find("numberBurst"));
    ASSERT_NE(burst, nullptr) << "the label bursts out";
    const std::string texture = burst->getTexture() ? burst->getTexture()->getPath() : "";
    if (picture.find("/common/numbers/") != std::string::npos)
        EXPECT_EQ(lineNumberIn(texture), lineNumberIn(picture)) << "the burst shows the bubble's own number";
    else
        EXPECT_EQ(texture.find("number_set20_small"), std::string::npos) << "a fruit has no number to burst";
    burst->removeFromParent();
}

Step burstTheBubbles(int set) {
    return [set](GameSession& s) {
        auto* quiz = dynamic_cast<FloatingBubblesQuiz*>(s.currentQuiz());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getCurrentSetId(), kSets[set]) << "the link's set plays";
        const auto bubbles = s.findAll(FloatingBubblesQuiz::BubbleSelector);
        const std::string question = questionShown(quiz->getQuestionBar());
        const bool all = question.find("all") != std::string::npos;
        EXPECT_EQ(all, std::string(kSets[set]).find("burst_all") == 0) << question;
        EXPECT_EQ(bubbles.size(), all ? 6u : 5u) << "as many bubbles as the mode makes";
        std::vector<cocos2d::Node*> wanted;
        const std::string named = namedInQuestion(question);
        for (auto* bubble : bubbles)
            if (all || carries(bubble, named)) wanted.push_back(bubble);
        ASSERT_EQ(wanted.size(), all ? bubbles.size() : 1u) << question;
        bool shot = false;
        for (auto* bubble : wanted) {
            const std::string picture = pictureInBubble(bubble);
            s.clearSounds();
            ASSERT_TRUE(tapWhenInReach(s, bubble));
            const cocos2d::Vec2 at = GameSession::centreOf(bubble);
            s.step(2);
            EXPECT_TRUE(s.soundAskedFor(kPopSound)) << "the bubble pops";
            if (!shot) shot = s.screenshot(kNumbersFamily, std::string("FloatingBubblesQuiz_") + kSets[set]);
            s.step(3);
            EXPECT_EQ(GameSession::centreOf(bubble), at) << "a burst bubble stops rising";
            expectTheBurstOf(s, picture);
        }
        s.skipWaiting(0.8f);
        for (auto* bubble : wanted) {
            EXPECT_FALSE(bubble->isVisible()) << "the burst bubble is gone";
        }
    };
}

void tapAnotherBubble(GameSession& s) {
    auto* quiz = dynamic_cast<FloatingBubblesQuiz*>(s.currentQuiz());
    ASSERT_NE(quiz, nullptr);
    ASSERT_FALSE(quiz->burstsAll()) << "a set that names one picture plays";
    const std::string named = namedInQuestion(questionShown(quiz->getQuestionBar()));
    for (auto* bubble : s.findAll(FloatingBubblesQuiz::BubbleSelector)) {
        if (carries(bubble, named)) continue;
        ASSERT_TRUE(tapWhenInReach(s, bubble));
        s.step(6);
        EXPECT_TRUE(bubble->isVisible()) << "the other bubble floats on";
        return;
    }
    FAIL() << "no other bubble";
}

}  // namespace

std::vector<QuizPlay> floatingBubblesRows() {
    std::vector<QuizPlay> rows;
    for (int set = 0; set < 4; ++set)
        rows.push_back(linkedSetRow("FloatingBubblesQuiz", set, kSets[set], burstTheBubbles(set)));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(NumbersBubbles, QuizWrongAnswerTest, ::testing::Values([] {
                             QuizWrongAnswer row("FloatingBubblesQuiz", kNumbersFamily, tapAnotherBubble,
                                                 "negative_ding_3");
                             // The row seed's launch order opens a burst-all set, where every bubble is
                             // wanted: one draw more opens a set that names one picture.
                             row.setUp = [] { QvApp::Common::Utilities::getRandomNumberWithinRange(0, 2); };
                             return row;
                         }()),
                         rowName<QuizWrongAnswer>);

}  // namespace curiola::games
