// Every quiz that a family has built opens from its tile on the home page, as a child reaches it:
// the strip's forward button until the tile is on screen, a tap on the tile, then the quiz's home
// button back to the home page for the next one. The child only waits while a page loads: time
// jumps there.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameSteps.h"
#include "OneHarnessPerProcess.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "framework/QuizFactoryTables.h"
#include "schema/PageSchemas.h"
#include "services/Navigator.h"

namespace curiola::games {
namespace {

std::string quizOfTile(cocos2d::Node* tile) {
    auto* record = static_cast<QvApp::Schema::SmallTileTemplateV2Schema*>(
        QvApp::Common::DomUtils::getData(tile, "SmallTileTemplateV2Schema"));
    return record ? record->quizName : "";
}

cocos2d::Node* tileOf(GameSession& session, const std::string& quizName) {
    for (cocos2d::Node* tile : session.findAll("homeTile"))
        if (quizOfTile(tile) == quizName) return tile;
    return nullptr;
}

bool onScreen(cocos2d::Node* node) {
    const cocos2d::Vec2 c = GameSession::centreOf(node);
    const cocos2d::Vec2 o = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size s = cocos2d::Director::getInstance()->getVisibleSize();
    return c.x > o.x && c.x < o.x + s.width && c.y > o.y && c.y < o.y + s.height;
}

bool atHome(GameSession& session) {
    return session.controller() == nullptr &&
           QvApp::Services::Navigator::getCurrentUri() == QvApp::Services::Navigator::getHomeUri() &&
           !session.findAll("homeTile").empty();
}

// The tiles are played in parts, one program each, so that every part stays short as families grow.
constexpr int kParts = 12;

class HomeTiles : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(HomeTiles, EveryBuiltQuizOpensFromItsTile) {
    SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS();
    std::set<std::string> built;
    for (const auto& [key, quizClass] : QvApp::Common::QuizFactoryTables::quizClasses()) built.insert(quizClass.quizName);

    GameSession session("");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitUntil([&] { return atHome(session); }));
    std::vector<std::string> tiled;
    for (cocos2d::Node* tile : session.findAll("homeTile")) {
        const std::string name = quizOfTile(tile);
        if (built.count(name)) tiled.push_back(name);
    }
    ASSERT_FALSE(tiled.empty()) << "no built quiz has a home tile";
    const size_t part = static_cast<size_t>(GetParam());
    const std::vector<std::string> mine(tiled.begin() + static_cast<ptrdiff_t>(part * tiled.size() / kParts),
                                        tiled.begin() + static_cast<ptrdiff_t>((part + 1) * tiled.size() / kParts));
    RecordProperty("tiles", static_cast<int>(mine.size()));

    for (const std::string& name : mine) {
        SCOPED_TRACE(name);
        cocos2d::Node* tile = tileOf(session, name);
        ASSERT_NE(tile, nullptr);
        // The strip shows a screenful at a time; the forward button brings the later tiles in.
        for (int page = 0; page < 40 && !onScreen(tile); ++page) {
            ASSERT_TRUE(session.tapNode("fwdButton"));
            session.step(3);
            tile = tileOf(session, name);
            ASSERT_NE(tile, nullptr);
        }
        ASSERT_TRUE(onScreen(tile)) << "the forward button never brought the tile in";
        session.tapNode(tile);
        EXPECT_TRUE(session.skipWaitingUntil([&] { return session.currentQuizName() == name; }, 5.0f))
            << "the tile did not open its quiz";
        if (session.controller()) {
            ASSERT_TRUE(session.pressHome());
        }
        ASSERT_TRUE(session.skipWaitingUntil([&] { return atHome(session); }, 5.0f)) << "home did not lead back to the tiles";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, HomeTiles, ::testing::Range(0, kParts));

}  // namespace curiola::games
