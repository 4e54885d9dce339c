// Replays the fuzz corpus of the sprite URI parser (tests/fuzz/corpus/potsprite_uri) through the
// same checks the libFuzzer target makes, so builds without clang still exercise it; then builds
// a sprite of each input, which must not crash.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/potsprite_uri_exercise.h"
#include "SpriteKitFixture.h"
#include "sprites/PotpourriSprite.h"

namespace {

class UriCorpusReplayTest : public curiola::test::SpriteKitTest {};

TEST_F(UriCorpusReplayTest, EveryCorpusInputKeepsTheParserRules) {
    // $CURIOLA_SOURCE_DIR, else the source tree this file was compiled from.
    const char* source = std::getenv("CURIOLA_SOURCE_DIR");
    const std::filesystem::path root = source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::filesystem::path folder = root / "tests/fuzz/corpus/potsprite_uri";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().filename().string() + ": " + text.str());
        EXPECT_EQ(curiola::fuzz::exerciseSpriteUri(text.str()), "");
        auto* sprite = QvApp::Common::PotpourriSprite::create();
        EXPECT_TRUE(sprite->initWithUri(text.str().c_str()));
        scene->addChild(sprite);
        ++inputs;
    }
    EXPECT_GE(inputs, 10);
    step();
}

}  // namespace
