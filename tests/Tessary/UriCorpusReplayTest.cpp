// Replays the fuzz corpus of the sprite URI parser (tests/fuzz/corpus/potsprite_uri) through the
// same checks the libFuzzer target makes, so builds without clang still exercise it; then builds
// a sprite of each input, which must not crash.

#include "../fuzz/corpus_inputs.h"
#include "../fuzz/potsprite_uri_exercise.h"
#include "SpriteKitFixture.h"
#include "sprites/PotpourriSprite.h"

namespace {

class UriCorpusReplayTest : public curiola::test::SpriteKitTest {};

TEST_F(UriCorpusReplayTest, EveryCorpusInputKeepsTheParserRules) {
    const auto inputs = curiola::fuzz::readCorpus("potsprite_uri");
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name + ": " + text);
        EXPECT_EQ(curiola::fuzz::exerciseSpriteUri(text), "");
        auto* sprite = QvApp::Common::PotpourriSprite::create();
        EXPECT_TRUE(sprite->initWithUri(text.c_str()));
        scene->addChild(sprite);
    }
    EXPECT_GE(inputs.size(), 10u);
    step();
}

}  // namespace
