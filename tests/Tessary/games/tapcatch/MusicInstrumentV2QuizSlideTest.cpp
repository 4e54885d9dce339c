// A finger sliding along the keyboard's white keys plays every key it enters, once, in the order it
// enters them; the key it leaves goes back up, and lifting the finger releases the last one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "2d/Sprite.h"
#include "dom/DomUtils.h"
#include "renderer/Texture2D.h"

namespace curiola::games {
namespace {

// A point of the white key below the black keys, where it shows alone.
cocos2d::Vec2 lowOn(cocos2d::Node* key) {
    const cocos2d::Rect box = QvApp::Common::DomUtils::getWorldBoundingBox(key);
    return cocos2d::Vec2(box.getMidX(), box.getMinY() + 0.12f * box.size.height);
}

bool looksPressed(cocos2d::Node* key) {
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(key);
    const std::string path = sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    return path.find("white_key_on.png") != std::string::npos;
}

int timesAsked(GameSession& s, const std::string& sound) {
    int n = 0;
    for (const std::string& asked : s.harness().soundsAskedFor()) n += asked == sound ? 1 : 0;
    return n;
}

struct Slide {
    int from, to;  // white keys, 1 to 10
};

class MusicInstrumentV2QuizSlide : public ::testing::TestWithParam<Slide> {};

TEST_P(MusicInstrumentV2QuizSlide, EveryKeyTheFingerEntersPlays) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    const Slide slide = GetParam();
    GameSession s(quizLink("MusicInstrumentV2Quiz"));
    ASSERT_TRUE(s.waitUntil([&] { return s.currentQuizName() == "MusicInstrumentV2Quiz"; }, 5.0f));
    s.wait(1.0f);
    std::vector<cocos2d::Node*> keys(11, nullptr);
    for (int n = 1; n <= 10; ++n) {
        keys[static_cast<size_t>(n)] = s.find("whiteKey_" + std::to_string(n));
        ASSERT_NE(keys[static_cast<size_t>(n)], nullptr) << n;
    }
    s.clearSounds();
    const int step = slide.to > slide.from ? 1 : -1;
    s.harness().touchDown(lowOn(keys[static_cast<size_t>(slide.from)]));
    // The finger moves on in small steps, from key to key, as a sliding finger does.
    for (int n = slide.from; n != slide.to; n += step) {
        const cocos2d::Vec2 a = lowOn(keys[static_cast<size_t>(n)]), b = lowOn(keys[static_cast<size_t>(n + step)]);
        for (int i = 1; i <= 6; ++i) s.harness().touchMove(a + (b - a) * (static_cast<float>(i) / 6.0f));
        EXPECT_TRUE(looksPressed(keys[static_cast<size_t>(n + step)])) << "key " << n + step << " is down under the finger";
        EXPECT_FALSE(looksPressed(keys[static_cast<size_t>(n)])) << "key " << n << " went back up";
    }
    s.harness().touchUp(lowOn(keys[static_cast<size_t>(slide.to)]));
    EXPECT_FALSE(looksPressed(keys[static_cast<size_t>(slide.to)])) << "lifting the finger releases the last key";

    std::vector<std::string> played;
    for (const std::string& asked : s.harness().soundsAskedFor())
        if (asked.rfind("keyboard_white_", 0) == 0) played.push_back(asked);
    std::vector<std::string> expected;
    for (int n = slide.from;; n += step) {
        expected.push_back("keyboard_white_" + std::to_string(n));
        EXPECT_EQ(timesAsked(s, expected.back()), 1) << "key " << n << " plays once";
        if (n == slide.to) break;
    }
    EXPECT_EQ(played, expected) << "the keys play in the order the finger enters them";
}

INSTANTIATE_TEST_SUITE_P(Keys, MusicInstrumentV2QuizSlide, ::testing::Values(Slide{1, 5}, Slide{10, 6}, Slide{3, 4}),
                         [](const ::testing::TestParamInfo<Slide>& info) {
                             return "from" + std::to_string(info.param.from) + "to" + std::to_string(info.param.to);
                         });

}  // namespace
}  // namespace curiola::games
