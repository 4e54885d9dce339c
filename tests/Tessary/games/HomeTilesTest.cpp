// Every quiz that a family has built, and every activity the factory answers, opens from its tile
// on the home page, as a child reaches it: the strip's forward button until the tile is on screen,
// a tap on the tile, then the quiz's home button (the activity's own way out) back to the home page
// for the next one. The child only waits while a page loads: time jumps there.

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

const QvApp::Schema::SmallTileTemplateV2Schema* recordOf(cocos2d::Node* tile) {
    return static_cast<QvApp::Schema::SmallTileTemplateV2Schema*>(
        QvApp::Common::DomUtils::getData(tile, "SmallTileTemplateV2Schema"));
}

std::string quizOfTile(cocos2d::Node* tile) {
    const auto* record = recordOf(tile);
    return record ? record->quizName : "";
}

// The node key of an activity tile ("Playfold." + class), "" for any other tile.
std::string activityOfTile(cocos2d::Node* tile) {
    const auto* record = recordOf(tile);
    return record && record->id.rfind("Playfold.", 0) == 0 ? record->id : "";
}

// The id of a tile that opens the activity page with a layer's name ("ActivityPage." + name).
std::string pageActivityOfTile(cocos2d::Node* tile) {
    const auto* record = recordOf(tile);
    return record && record->id.rfind("ActivityPage.", 0) == 0 ? record->id : "";
}

// One tile to walk: a quiz by its name, or an activity by its tile id, opened at its tile's link.
struct Walked {
    std::string name;
    bool activity = false;
    std::string link;
};

cocos2d::Node* tileOf(GameSession& session, const Walked& walked) {
    for (cocos2d::Node* tile : session.findAll("homeTile"))
        if (walked.activity ? recordOf(tile) && recordOf(tile)->id == walked.name : quizOfTile(tile) == walked.name)
            return tile;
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
    namespace Tables = QvApp::Common::QuizFactoryTables;
    std::set<std::string> built;
    for (const auto& [key, quizClass] : Tables::quizClasses()) built.insert(quizClass.quizName);
    std::set<std::string> answered;
    for (const auto& [nodeKey, creator] : Tables::nodeCreators())
        if (nodeKey.rfind("Playfold.", 0) == 0) answered.insert(nodeKey);

    GameSession session("");
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitUntil([&] { return atHome(session); }));
    std::vector<Walked> tiled;
    std::set<std::string> activitiesTiled;
    for (cocos2d::Node* tile : session.findAll("homeTile")) {
        const std::string quiz = quizOfTile(tile);
        const std::string activity = activityOfTile(tile);
        if (built.count(quiz)) tiled.push_back({quiz, false, ""});
        if (answered.count(activity)) {
            tiled.push_back({activity, true, nodeLink(activity)});
            activitiesTiled.insert(activity);
        }
        const std::string onPage = pageActivityOfTile(tile);
        if (!onPage.empty()) tiled.push_back({onPage, true, recordOf(tile)->uri});
    }
    ASSERT_FALSE(tiled.empty()) << "no built quiz has a home tile";
    for (const std::string& key : answered) EXPECT_TRUE(activitiesTiled.count(key)) << key << " has no home tile";
    const size_t part = static_cast<size_t>(GetParam());
    const std::vector<Walked> mine(tiled.begin() + static_cast<ptrdiff_t>(part * tiled.size() / kParts),
                                   tiled.begin() + static_cast<ptrdiff_t>((part + 1) * tiled.size() / kParts));
    RecordProperty("tiles", static_cast<int>(mine.size()));

    for (const Walked& walked : mine) {
        SCOPED_TRACE(walked.name);
        cocos2d::Node* tile = tileOf(session, walked);
        ASSERT_NE(tile, nullptr);
        // The strip shows a screenful at a time; the forward button brings the later tiles in.
        for (int page = 0; page < 40 && !onScreen(tile); ++page) {
            ASSERT_TRUE(session.tapNode("fwdButton"));
            session.step(3);
            tile = tileOf(session, walked);
            ASSERT_NE(tile, nullptr);
        }
        ASSERT_TRUE(onScreen(tile)) << "the forward button never brought the tile in";
        session.tapNode(tile);
        if (walked.activity) {
            // The activity's own page: its link is the current page and the tiles are gone; it is
            // left by its home button or its back button.
            EXPECT_TRUE(session.skipWaitingUntil(
                [&] {
                    return QvApp::Services::Navigator::getCurrentUri() == walked.link &&
                           session.findAll("homeTile").empty();
                },
                5.0f))
                << "the tile did not open its activity";
            const char* way = session.find("homeButton") ? "homeButton" : "activityNavigationBack";
            ASSERT_TRUE(session.tapNode(way));
        } else {
            EXPECT_TRUE(session.skipWaitingUntil([&] { return session.currentQuizName() == walked.name; }, 5.0f))
                << "the tile did not open its quiz";
            if (session.controller()) {
                ASSERT_TRUE(session.pressHome());
            }
        }
        ASSERT_TRUE(session.skipWaitingUntil([&] { return atHome(session); }, 5.0f)) << "home did not lead back to the tiles";
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, HomeTiles, ::testing::Range(0, kParts));

}  // namespace curiola::games
