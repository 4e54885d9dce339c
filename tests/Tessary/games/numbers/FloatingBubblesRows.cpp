// The floating bubbles played through the whole program (FloatingBubblesQuiz), once per shipped
// set: the row reads the picture the question names (or "burst all"), waits until the bubble has
// risen to a point a finger can reach, taps it there and sees it burst with the particles of its
// own picture's label (a number picture for a number, none for a fruit). Another bubble than the
// named one is the wrong answer. Through the whole play the bubbles rise apart, each in its own lane,
// the fish swim behind them, and the word to find is written large enough to read.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "2d/Label.h"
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

// Two discs may touch by this much (design points): an edge's anti-aliasing, not a cover.
constexpr float kSliver = 2.0f;
// The height of a capital letter of the reading face, as a share of its size.
constexpr float kCapHeight = 0.72f;
// The least capital a child reads at a glance: 28 pixels of a 768-pixel-high window (320 points).
constexpr float kReadableCap = 28.0f * 320.0f / 768.0f;

// What a child sees of the bubbles as they rise, looked at in one frame: no bubble's disc covers
// another's (a tap on a picture lands in its own bubble), and a fish that swims behind a bubble is
// drawn behind all of it, its picture too. "" when all is well.
std::string bubblesSeenApart(GameSession& s) {
    struct Disc {
        cocos2d::Node* bubble;
        cocos2d::Vec2 centre;
        float radius;
    };
    std::vector<Disc> discs;
    for (auto* bubble : s.findAll(FloatingBubblesQuiz::BubbleSelector)) {
        cocos2d::Node* skin = QvApp::Common::DomUtils::querySelector(bubble, "bubble");
        if (!bubble->isVisible() || !skin) continue;
        const cocos2d::Rect box = screenBox(skin);
        discs.push_back({bubble, cocos2d::Vec2(box.getMidX(), box.getMidY()), box.size.width / 2});
    }
    for (size_t i = 0; i < discs.size(); ++i)
        for (size_t j = i + 1; j < discs.size(); ++j) {
            const float depth = discs[i].radius + discs[j].radius - discs[i].centre.distance(discs[j].centre);
            if (depth > kSliver)
                return "the bubbles of " + pictureInBubble(discs[i].bubble) + " and " + pictureInBubble(discs[j].bubble) +
                       " overlap by " + std::to_string(depth) + " points";
        }
    for (auto* fish : s.findAll("rws182_fish_secondary")) {
        const cocos2d::Rect body = screenBox(fish);
        for (const Disc& disc : discs) {
            const cocos2d::Rect round(disc.centre.x - disc.radius, disc.centre.y - disc.radius, 2 * disc.radius,
                                      2 * disc.radius);
            if (!body.intersectsRect(round)) continue;
            if (fish->getParent() == disc.bubble->getParent() &&
                fish->getLocalZOrder() >= disc.bubble->getLocalZOrder())
                return "a fish swims in front of the bubble of " + pictureInBubble(disc.bubble);
            cocos2d::Node* picture = QvApp::Common::DomUtils::querySelector(disc.bubble, "objectInsideBubble");
            if (picture && picture->getDisplayedOpacity() < 255)
                return "a fish shows through the picture " + pictureInBubble(disc.bubble) + " as if it swam inside";
        }
    }
    return "";
}

// Watches the bubbles rise for a while (time passes in the 1/60 s step, looked at every few frames).
::testing::AssertionResult watchTheBubblesRise(GameSession& s, float seconds) {
    for (int frames = 0; frames < static_cast<int>(seconds * 60); frames += 6) {
        const std::string seen = bubblesSeenApart(s);
        if (!seen.empty()) return ::testing::AssertionFailure() << seen << " after " << frames << " frames";
        s.step(6);
    }
    return ::testing::AssertionSuccess();
}

// The word to find, written in the hint bubble: large enough to read, inside its bubble and the window.
void expectTheWordReadable(GameSession& s, const std::string& named) {
    cocos2d::Node* bubble = s.currentQuiz()->getHintBubble();
    ASSERT_NE(bubble, nullptr) << "the hint bubble shows the word to find";
    auto* word = dynamic_cast<cocos2d::Label*>(QvApp::Common::DomUtils::querySelector(bubble, "pLabel"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(lower(word->getString()), lower(named)) << "the word the question names";
    const cocos2d::Rect box = screenBox(word);
    const float scaleY = box.size.height / word->getContentSize().height;
    const float scaleX = box.size.width / word->getContentSize().width;
    EXPECT_GE(word->getTTFConfig().fontSize * kCapHeight * scaleY, kReadableCap)
        << named << " is written " << word->getTTFConfig().fontSize * scaleY << " points high";
    EXPECT_NEAR(scaleX, scaleY, 0.01f) << "the word keeps its shape";
    EXPECT_EQ(textsOutOfPlace(s), "");
}

// Waits (time only passes) until a finger can tap the rising bubble, then taps it where it is.
::testing::AssertionResult tapWhenInReach(GameSession& s, cocos2d::Node* bubble) {
    for (int frames = 0; frames < 600; frames += 6) {
        const std::string seen = bubblesSeenApart(s);
        if (!seen.empty()) return ::testing::AssertionFailure() << seen;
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
        if (!all) expectTheWordReadable(s, named);
        // The bubbles grow as they rise beside their neighbours: within a few seconds two in
        // neighbouring lanes would meet if their lanes were narrower than the grown bubbles.
        ASSERT_TRUE(watchTheBubblesRise(s, 5.0f));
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
