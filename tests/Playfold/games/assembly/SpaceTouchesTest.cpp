// What a child's stray touches do in the space activity's assembly: a part dropped on another
// part's outline (even one of the same shape) goes back to where it was taken from and can be taken
// again;
// the touchdown sounds once for a touch that picks up a part and never for a touch on the sky.

#include <algorithm>
#include <vector>

#include "AssemblyPlay.h"
#include "2d/Node.h"
#include "OneHarnessPerProcess.h"
#include "utils/Utilities.h"

namespace curiola::games {

namespace {
const char* const kTouchdown = "SpaceActivity/chrome/spaceship_part_touchdown.mp3";
}

class SpaceTouches : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
        QvApp::Common::Utilities::setRandomSeed(3);
        session = std::make_unique<GameSession>(nodeLink("Playfold.SpaceActivityScene"));
        ASSERT_TRUE(session->started());
        chooseSpaceCharacter(*session, "character_boy");
        ASSERT_NE(session->waitForNode("part_spaceship_body"), nullptr);
    }
    int touchdowns() const {
        const auto& sounds = session->harness().soundsAskedFor();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), kTouchdown));
    }
    std::unique_ptr<GameSession> session;
};

// The finger carries the part along the points, a little each frame, and lifts.
bool carry(GameSession& s, cocos2d::Node* part, const std::vector<cocos2d::Vec2>& points) {
    if (!s.press(GameSession::centreOf(part), part)) return false;
    cocos2d::Vec2 at = GameSession::centreOf(part);
    for (const cocos2d::Vec2& to : points) {
        const int steps = std::max(1, static_cast<int>(at.distance(to) / 20.0f) + 1);
        const cocos2d::Vec2 from = at;
        for (int i = 1; i <= steps; ++i) {
            at = from.lerp(to, static_cast<float>(i) / steps);
            if (!s.moveTo(at)) return false;
            s.step();
        }
    }
    s.lift();
    s.step(2);
    return true;
}

TEST_F(SpaceTouches, APartNeverGoesOntoAnotherPartsOutline) {
    GameSession& s = *session;
    const struct {
        const char* part;
        const char* outline;
        bool around;  // carried over the top, clear of the part's own outline on the way
    } cases[] = {
        {"body", "wing_left", false},   // the body covers the wing's outline wholly
        {"window", "wing_right", false},
        {"wing_left", "wing_right", true},  // the same shape, the other side
        {"wing_right", "wing_left", true},
    };
    for (const auto& c : cases) {
        cocos2d::Node* part = s.find(std::string("part_spaceship_") + c.part);
        cocos2d::Node* wrong = s.find(std::string("outline_spaceship_") + c.outline + "_outline");
        ASSERT_TRUE(part && wrong) << c.part;
        const cocos2d::Vec2 home = GameSession::centreOf(part);
        const cocos2d::Vec2 onto = GameSession::centreOf(wrong);
        const float high = home.y + 120;
        std::vector<cocos2d::Vec2> path = {onto};
        if (c.around) path = {cocos2d::Vec2(home.x, high), cocos2d::Vec2(onto.x, high), onto};
        s.clearSounds();
        ASSERT_TRUE(carry(s, part, path)) << c.part;
        s.wait(0.5f);
        EXPECT_LT(GameSession::centreOf(part).distance(home), 1.0f) << c.part << " goes back to where it was taken from";
        EXPECT_GT(wrong->getOpacity(), 0) << c.outline << "'s outline still waits for its own part";
        EXPECT_FALSE(s.soundAskedFor("effect_puzzle_piece_drop")) << c.part;
        // Taken again: it still follows the finger.
        ASSERT_TRUE(s.press(home, part)) << c.part;
        ASSERT_TRUE(s.moveTo(home + cocos2d::Vec2(0, 20)));
        s.step();
        EXPECT_LT(GameSession::centreOf(part).distance(home + cocos2d::Vec2(0, 20)), 1.0f) << c.part << " can be taken again";
        s.lift();
        s.wait(0.5f);
    }
}

TEST_F(SpaceTouches, TheTouchdownSoundsOncePerPartPickedUp) {
    GameSession& s = *session;
    s.clearSounds();
    const cocos2d::Vec2 body = GameSession::centreOf(s.find("part_spaceship_body"));
    ASSERT_TRUE(s.tapAt(cocos2d::Vec2(body.x + 60, body.y + 110)));  // open sky above the parts
    EXPECT_EQ(touchdowns(), 0) << "a touch on the sky picks up nothing";
    ASSERT_TRUE(s.tapAt(GameSession::centreOf(s.find("outline_spaceship_body_outline")), s.find("outline_spaceship_window_outline")));
    EXPECT_EQ(touchdowns(), 0) << "an outline is not a part";
    for (const char* part : {"wing_left", "window"}) {
        s.clearSounds();
        cocos2d::Node* piece = s.find(std::string("part_spaceship_") + part);
        ASSERT_TRUE(s.dragNode(piece, GameSession::centreOf(piece) + cocos2d::Vec2(0, -40))) << part;
        EXPECT_EQ(touchdowns(), 1) << part << ": one touch, one touchdown (eight sprites hear it)";
    }
}

}  // namespace curiola::games
