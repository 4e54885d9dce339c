// The runner rows: each runner played from its node key by taps on a free spot of the window as the
// obstacles and bonuses come: the score rule and the board's digits, a bonus giving a heart back,
// hits down to game over (the new best stored at once), the replay button loading a fresh layer,
// and back leaving.

#include <algorithm>
#include <cmath>
#include <memory>

#include "RunnerPlay.h"
#include "2d/Label.h"
#include "2d/ParticleSystem.h"
#include "2d/Sprite.h"
#include "renderer/Texture2D.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "resources/ResourceLoader.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kGroup = "runners";

// One runner's chrome values as the rows see them.
struct RunnerFacts {
    std::string key;
    std::string board;
    std::string highScoreKey;
    int slots;
    int lives;
    int pointsPerTap;  // 0: the score comes with the launch turns (2 each), not the taps
    RunnerPlayRule rule;
    float goodPlaySeconds;
    // The selector prefix of the obstacles that run on the runner's own ground ("": none checked).
    std::string onTheRunnersGround = "";
};

// The obstacles the runner must jump run on its ground: each one showing in the window stands
// with its drawn foot on the line of the runner's (within 3% of the window's height, the runner's
// own bob as it runs), so what passes in front of the runner plainly meets it.
void obstaclesOnTheRunnersGround(GameSession& s, const RunnerFacts& f) {
    if (f.onTheRunnersGround.empty()) return;
    cocos2d::Node* runner = s.find(f.rule.runner);
    ASSERT_NE(runner, nullptr);
    const float runnerFoot = drawnFoot(runner);
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const float right = origin.x + cocos2d::Director::getInstance()->getVisibleSize().width;
    int seen = 0;
    for (cocos2d::Node* node : runner->getParent()->getChildren()) {
        const std::string selector = QvApp::Common::DomUtils::getSelector(node);
        if (!node->isVisible() || selector.rfind(f.onTheRunnersGround, 0) != 0) continue;
        const cocos2d::Rect box = screenBox(node);
        if (box.getMaxX() <= origin.x || box.getMinX() >= right) continue;
        ++seen;
        EXPECT_NEAR(drawnFoot(node), runnerFoot, 0.03f * cocos2d::Director::getInstance()->getVisibleSize().height)
            << selector << " at x " << std::lround(box.getMidX()) << " runs on another ground line than the " << f.rule.runner << "'s feet";
    }
    EXPECT_GT(seen, 0) << "the obstacle that ended the game shows in the window";
}

// Whether the score is made of `points` for each jump that landed unhurt (every tap but at most one
// for each of the `hits`: a jump that ends in a hit scores nothing) and 5 for each bonus, at least
// `bonuses` of them.
bool jumpsAndBonuses(int score, int points, int taps, int hits, int bonuses) {
    for (int hurt = 0; hurt <= std::min(hits, taps); ++hurt) {
        const int rest = score - points * (taps - hurt);
        if (rest >= 5 * bonuses && rest % 5 == 0) return true;
    }
    return false;
}

// Counts the hearts that go while it is asked.
struct HeartsGone {
    int slots;
    int last = -1;
    int gone = 0;
    void look(GameSession& s) {
        const int now = heartsShowing(s, slots);
        if (last >= 0 && now < last) gone += last - now;
        last = now;
    }
};

// Plays well until a bonus has given a heart back (or the time is up), then checks the score rule;
// then lets the obstacles hit down to game over; replays and leaves by back.
Step playToTheEnd(std::shared_ptr<RunnerFacts> f) {
    return [f](GameSession& s) {
        ASSERT_NE(s.waitForNode(f->rule.runner), nullptr);
        EXPECT_EQ(boardShows(s, f->board), "") << "the board shows the best score's text first";
        s.skipWaiting(2.1f);
        if (f->pointsPerTap > 0) {
            EXPECT_EQ(boardShows(s, f->board), std::string(6, '0'));
        }
        EXPECT_EQ(heartsShowing(s, f->slots), f->lives);
        EXPECT_TRUE(s.screenshot(kGroup, f->key.substr(9) + "_playing"));

        int livesBefore = f->lives;
        if (f->lives == f->slots) {
            // Every heart shows: one must go before a bonus can bring it back.
            const std::string shown = boardShows(s, f->board);
            const int early = std::stoi(shown.empty() ? "0" : shown);
            // One launch turn so far (at 1 s): no car has come down to the elephant yet, and a car's 2
            // come only once it has gone by; a turn that sends a bonus instead scores its 2 at once. A
            // letter met in the runner's own lane may add its 5 already.
            EXPECT_TRUE(early == 0 || early == 2 || early == 5 || early == 7)
                << shown << ": 2 for a car gone by or a bonus sent, 5 for a letter met";
            EXPECT_TRUE(waitWithoutTapping(s, f->rule, [&] { return heartsShowing(s, f->slots) < f->lives; }, 20.0f));
            livesBefore = f->lives - 1;
        }
        HeartsGone hits{f->slots};
        int taps = playRunner(s, f->rule, f->goodPlaySeconds, [&] {
            hits.look(s);
            return heartsShowing(s, f->slots) > livesBefore;
        });
        EXPECT_GT(taps, 0);
        EXPECT_GT(heartsShowing(s, f->slots), livesBefore) << "a caught bonus gives a heart back";
        s.skipWaiting(1.8f);  // the last jump lands and its points come
        const std::string shown = boardShows(s, f->board);
        const int score = std::stoi(shown.empty() ? "0" : shown);
        if (f->pointsPerTap > 0) {
            EXPECT_TRUE(jumpsAndBonuses(score, f->pointsPerTap, taps, hits.gone, 1))
                << score << ": " << f->pointsPerTap << " for each of " << taps << " jumps but those that " << hits.gone
                << " hits ended, and 5 for each bonus";
        } else {
            EXPECT_GE(score, 5) << "the launch turns and the bonus score";
        }

        // No more taps: every obstacle hits until the game is over.
        EXPECT_TRUE(waitWithoutTapping(s, f->rule, [&] { return s.find("replayButton") != nullptr; }, 120.0f))
            << "the hits end the game";
        obstaclesOnTheRunnersGround(s, *f);
        EXPECT_EQ(heartsShowing(s, f->slots), 0);
        const int finalScore = std::stoi(boardShows(s, f->board));
        EXPECT_EQ(storedHighScore(f->highScoreKey), finalScore) << "a new best is stored when the run ends";
        EXPECT_TRUE(s.screenshot(kGroup, f->key.substr(9) + "_over"));
        const int tapsBefore = finalScore;
        tapAnywhere(s);
        s.skipWaiting(1.5f);
        EXPECT_EQ(std::stoi(boardShows(s, f->board)), tapsBefore) << "a tap after game over scores nothing";

        ASSERT_TRUE(s.tapNode("replayButton"));
        // A fresh layer shows the best score's text again: the new best.
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find(f->rule.runner); }, 3.0f))
            << "replay builds a fresh layer";
        cocos2d::Node* label = s.find("scoreLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(static_cast<cocos2d::Label*>(label)->getString(), "Hi-Score: " + std::to_string(finalScore));
        EXPECT_EQ(boardShows(s, f->board), "");
        EXPECT_EQ(heartsShowing(s, f->slots), f->lives);
    };
}

Step leftByBack(std::shared_ptr<RunnerFacts> f) {
    return [f](GameSession& s) {
        ASSERT_TRUE(s.tapNode("activityNavigationBack"));
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(f->rule.runner) == nullptr; }, 3.0f)) << "back leaves the runner";
        EXPECT_NE(QvApp::Services::Navigator::getCurrentUri(), nodeLink(f->key));
    };
}

// A runner plays for tens of seconds: a small window keeps each frame cheap.
QuizPlay smallWindow(QuizPlay row) {
    row.windowWidth = 456;
    row.windowHeight = 256;
    return row;
}

QuizPlay runnerRow(RunnerFacts facts, uint32_t seed = 11) {
    auto f = std::make_shared<RunnerFacts>(std::move(facts));
    return smallWindow(activityPlay(f->key, kGroup, playToTheEnd(f), leftByBack(f), seed));
}

// A row of a game played from several seeds, named by its seed.
QuizPlay seededRow(QuizPlay row, uint32_t seed) {
    row.name = row.quizName.substr(9) + "_seed" + std::to_string(seed);
    return row;
}

const uint32_t kHurdleJumpSeeds[] = {2, 6, 23, 42};
const uint32_t kRushLanesSeeds[] = {2, 6, 10, 23, 42};

RunnerFacts fox();
Step foxCatchesTheLetter(std::shared_ptr<RunnerFacts> f);

QuizPlay foxLetterRow(uint32_t seed) {
    auto f = std::make_shared<RunnerFacts>(fox());
    QuizPlay row = smallWindow(activityPlay(f->key, kGroup, foxCatchesTheLetter(f), leftByBack(f), seed));
    row.name = "RunnerFoxActivityLayer_letter";
    return row;
}

RunnerFacts grasshopper() {
    return RunnerFacts{kGrassHopper, "GrassHopperScoreboard", "GrassHopperActivityHighScore", 5, 3, 3, runnerRule(kGrassHopper), 40.0f};
}

RunnerFacts fox() {
    return RunnerFacts{kRunnerFox, "RunnerFoxScoreboard", "RunnerFoxActivityHighScore", 7, 5, 3, runnerRule(kRunnerFox), 40.0f};
}

// The fox's letter f: a child who jumps as the letter comes catches it (5 points and its three
// sounds); a fox left on the ground runs under it.
Step foxCatchesTheLetter(std::shared_ptr<RunnerFacts> f) {
    return [f](GameSession& s) {
        ASSERT_NE(s.waitForNode(f->rule.runner), nullptr);
        RunnerPlayRule rule = f->rule;
        rule.oncoming.bonuses = {"bonusType2"};
        HeartsGone hits{f->slots};
        const int taps = playRunner(s, rule, 60.0f, [&] {
            hits.look(s);
            return s.soundAskedFor("alphabet_f");
        });
        ASSERT_TRUE(s.soundAskedFor("alphabet_f")) << "a jump reaches the letter";
        EXPECT_GT(taps, 0);
        s.skipWaiting(2.2f);  // the last jump lands and scores; the letter's three sounds follow one another
        for (const char* sound : {"alphabet_f", "alphabet_phonic_f", "alphabet_object_fox"}) {
            EXPECT_TRUE(s.soundAskedFor(sound)) << sound;
            EXPECT_FALSE(QvApp::Common::ResourceLoader::getInstance()->getAudio(sound).empty())
                << sound << " is not in the pack: the child hears nothing";
        }
        const int score = std::stoi(boardShows(s, f->board));
        EXPECT_TRUE(jumpsAndBonuses(score, 3, taps, hits.gone, 1)) << score << ": 3 a jump that lands unhurt (" << taps << " jumps, "
                                                                   << hits.gone << " hits), 5 for the letter";
    };
}

RunnerFacts hurdleJump() {
    return RunnerFacts{kHurdleJump, "HurdleJumpScoreboard", "HurdleJumpActivityHighScore", 7, 5, 3, runnerRule(kHurdleJump), 40.0f, "hurdle_"};
}

RunnerFacts rushLanes() {
    // A sugarcane comes at one launch in about seventeen (1.2 to 2 s apart): up to two minutes.
    return RunnerFacts{kRushLanes, "RushLanesScoreboard", "RushLanesActivityHighScore", 7, 7, 0, runnerRule(kRushLanes), 120.0f};
}

// The leftmost x of the window (from its left edge) that no belt segment covers, or the window's
// width when the belt reaches across.
float beltReaches(GameSession& s) {
    std::vector<cocos2d::Rect> boxes;
    for (cocos2d::Node* belt : s.findAll("belt")) boxes.push_back(screenBox(belt));
    std::sort(boxes.begin(), boxes.end(), [](const cocos2d::Rect& a, const cocos2d::Rect& b) { return a.getMinX() < b.getMinX(); });
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const float right = origin.x + cocos2d::Director::getInstance()->getVisibleSize().width;
    float reached = origin.x;
    for (const cocos2d::Rect& box : boxes)
        if (box.getMinX() <= reached + 1.0f) reached = std::max(reached, box.getMaxX());
    return std::min(reached, right) - origin.x;
}

// The nail: objects struck as they pass under the hammer (3 each) until the gold nut (10 and a life
// back) has been struck; then only boxes, down to game over. The belt the items ride runs under the
// whole window as it moves.
void strikeToTheEnd(GameSession& s) {
    ASSERT_NE(s.waitForNode("ready"), nullptr) << "the hammer";
    EXPECT_EQ(boardShows(s, "NailScoreboard"), "");
    const float width = cocos2d::Director::getInstance()->getVisibleSize().width;
    for (int look = 0; look < 25; ++look) {
        EXPECT_GE(beltReaches(s), width - 0.5f) << "the belt stops short of the window's right edge";
        s.skipWaiting(0.084f);  // 2.1 s in all: a whole turn of the belt
    }
    EXPECT_EQ(boardShows(s, "NailScoreboard"), "000000");
    EXPECT_EQ(heartsShowing(s, 5, "lifeSet_{0}"), 3);
    EXPECT_TRUE(s.screenshot(kGroup, "NailActivityLayer_playing"));
    const int strikes = strikeWhenUnder(s, {"object_", "nut_gold"}, true, 60.0f, [&] { return heartsShowing(s, 5, "lifeSet_{0}") > 3; });
    s.skipWaiting(1.2f);  // the life fades in
    EXPECT_EQ(heartsShowing(s, 5, "lifeSet_{0}"), 4) << "the gold nut gives a life back";
    const int score = std::stoi(boardShows(s, "NailScoreboard"));
    EXPECT_GE(score, 10);
    EXPECT_EQ((score - 10) % 3, 0) << "3 for each object, 10 for the gold nut";
    EXPECT_LE((score - 10) / 3, strikes - 1) << "one strike scores each struck item once";

    strikeWhenUnder(s, {"bugs", "worms"}, false, 60.0f, [&] { return s.find("replayButton") != nullptr; });
    ASSERT_NE(s.find("replayButton"), nullptr) << "the boxes end the game";
    EXPECT_TRUE(s.waitUntil([&] { return s.find("childFrames") != nullptr; }, 0.5f))
        << "a struck box lets its creatures out as the hammer lifts";
    const int finalScore = std::stoi(boardShows(s, "NailScoreboard"));
    EXPECT_EQ(storedHighScore("NailActivityHighScore"), finalScore);
    EXPECT_TRUE(s.screenshot(kGroup, "NailActivityLayer_over"));
    ASSERT_TRUE(s.tapNode("replayButton"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("replayButton") == nullptr && s.find("ready"); }, 3.0f));
    EXPECT_EQ(heartsShowing(s, 5, "lifeSet_{0}"), 3);
}

void nailLeftByBack(GameSession& s) {
    ASSERT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("NailScoreboard") == nullptr; }, 3.0f)) << "back leaves the nail";
}

// The helicopter keeps no score: forty seconds of dodging reach the helipad (won), three obstacles
// flown into end it (lost). Either way the replay button under the panel loads a fresh flight.
RunnerPlayRule helicopterRule(bool seek) { return runnerRule(kHelicopter, seek); }

Step flyToTheEnd(bool won) {
    return [won](GameSession& s) {
        ASSERT_NE(s.waitForNode("helicopter"), nullptr);
        EXPECT_EQ(heartsShowing(s, 5), 3);
        EXPECT_EQ(s.find("HelicopterScoreboard"), nullptr);
        const char* panel = won ? "gameWon" : "gameLost";
        const int taps = playRunner(s, helicopterRule(!won), 45.0f, [&] { return s.find(panel) != nullptr; });
        ASSERT_NE(s.find(panel), nullptr) << (won ? "forty seconds reach the helipad" : "three hits end the flight");
        EXPECT_GT(taps, 0);
        EXPECT_EQ(s.find(won ? "gameLost" : "gameWon"), nullptr) << "the flight ends once";
        if (won) {
            EXPECT_GT(heartsShowing(s, 5), 0);
            EXPECT_TRUE(s.soundAskedFor("effect_clap_1"));
            // The panel says it has landed: by the time it shows, the helicopter stands on the helipad,
            // the city's last block, and the replay button under the panel covers neither.
            cocos2d::Node* helipad = nullptr;
            for (int n = 60; n > 0 && !helipad; --n) helipad = s.find("block_" + std::to_string(n));
            ASSERT_NE(helipad, nullptr);
            const cocos2d::Rect pad = screenBox(helipad);
            const cocos2d::Rect flier = screenBox(s.find("helicopter"));
            EXPECT_TRUE(flier.getMidX() > pad.getMinX() && flier.getMidX() < pad.getMaxX()) << "the helicopter lands over the helipad";
            EXPECT_NEAR(flier.getMinY(), pad.getMinY() + 0.75f * pad.size.height, 0.1f * pad.size.height) << "on its pad, not in the air";
            const cocos2d::Rect button = screenBox(s.find("replayButton"));
            EXPECT_FALSE(button.intersectsRect(flier)) << "the replay button covers the helicopter";
            EXPECT_GT(button.getMinY(), pad.getMaxY()) << "the replay button covers the helipad";
        } else {
            s.skipWaiting(2.1f);
            EXPECT_EQ(heartsShowing(s, 5), 0);
            EXPECT_EQ(s.find("helicopter")->getOpacity(), 0);
            EXPECT_TRUE(s.soundAskedFor("effect_loose")) << "2 s after the panel";
        }
        EXPECT_TRUE(s.screenshot(kGroup, std::string("HelicopterGameActivityLayer_") + (won ? "won" : "lost")));
        tapAnywhere(s);
        s.skipWaiting(0.5f);
        ASSERT_TRUE(s.tapNode("replayButton"));
        EXPECT_TRUE(s.skipWaitingUntil([&] { return !s.find(panel) && s.find("helicopter"); }, 3.0f)) << "replay starts a fresh flight";
        EXPECT_EQ(heartsShowing(s, 5), 3);
    };
}

void helicopterLeftByBack(GameSession& s) {
    ASSERT_TRUE(s.tapNode("activityNavigationBack"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find("helicopter") == nullptr; }, 3.0f)) << "back leaves the flight";
}

// What the landed helicopter shows that is no helicopter: "" when only the helicopter itself, else
// the crash picture (the helicopter in a burst) or a hit's burst of particles over it.
std::string burstOnTheHelicopter(GameSession& s) {
    auto* helicopter = dynamic_cast<cocos2d::Sprite*>(s.find("helicopter"));
    if (!helicopter) return "";
    const std::string picture = helicopter->getTexture() ? helicopter->getTexture()->getPath() : "";
    if (picture.find("collision_frames/") != std::string::npos) return "the crash picture " + picture.substr(picture.rfind('/') + 1);
    const cocos2d::Rect box = screenBox(helicopter);
    for (cocos2d::Node* n : helicopter->getParent()->getChildren()) {
        auto* burst = dynamic_cast<cocos2d::ParticleSystem*>(n);
        if (burst && burst->isVisible() && burst->getParticleCount() > 0 && box.containsPoint(GameSession::centreOf(burst))) return "a burst";
    }
    return "";
}

// The last obstacle is flown into just before the flight's forty seconds are up: the helicopter
// lands on the helipad all the same, and what stands there is the helicopter, not a crash.
void landsAfterAHit(GameSession& s) {
    ASSERT_NE(s.waitForNode("helicopter"), nullptr);
    float flown = 0;
    float lastHit = -1;
    float crashSeen = -1;  // the last look at the crash picture in flight
    int hearts = heartsShowing(s, 5);
    auto ended = [&] { return s.find("gameWon") != nullptr || s.find("gameLost") != nullptr; };
    // Half a second at a time: dodging, then flying into what comes for the last seconds.
    for (; flown < 48.0f && !ended(); flown += 0.5f) {
        playRunner(s, helicopterRule(flown >= 36.0f), 0.5f, ended);
        const int now = heartsShowing(s, 5);
        if (now < hearts) lastHit = flown;
        hearts = now;
        if (!ended() && !burstOnTheHelicopter(s).empty()) crashSeen = flown;
    }
    ASSERT_NE(s.find("gameWon"), nullptr) << "forty seconds reach the helipad";
    // The panel shows a second after the flight's end, when the helicopter has set down.
    ASSERT_GT(lastHit, 0) << "the row wants a hit in the last moments of the flight (the seed's obstacles came otherwise)";
    ASSERT_GT(crashSeen, flown - 3.0f) << "the row wants the crash showing as the flight ends (the seed's obstacles came otherwise)";
    for (int look = 0; look < 7; ++look) {
        EXPECT_EQ(burstOnTheHelicopter(s), "") << "on the helipad, " << 0.5f * look << " s after the panel";
        s.skipWaiting(0.5f);
    }
    EXPECT_TRUE(s.screenshot(kGroup, "HelicopterGameActivityLayer_landsAfterAHit"));
}

QuizPlay helicopterRow(bool won, uint32_t seed) {
    QuizPlay row = smallWindow(activityPlay(kHelicopter, kGroup, flyToTheEnd(won), helicopterLeftByBack, seed));
    row.name = std::string("HelicopterGameActivityLayer_") + (won ? "won" : "lost");
    return row;
}

}  // namespace

std::vector<QuizPlay> runnerRows() {
    std::vector<QuizPlay> rows = {
        runnerRow(grasshopper(), 11),
        runnerRow(fox(), 11),
        foxLetterRow(11),
        smallWindow(activityPlay(kNail, kGroup, strikeToTheEnd, nailLeftByBack, 11)),
        helicopterRow(true, 11),
        helicopterRow(false, 11),
    };
    QuizPlay landing = smallWindow(activityPlay(kHelicopter, kGroup, landsAfterAHit, helicopterLeftByBack, 3));
    landing.name = "HelicopterGameActivityLayer_landsAfterAHit";
    rows.push_back(landing);
    // The hurdles and the cars come at random (their order, lanes, gaps and bonuses): the play
    // holds for any draw, so each of these games is played from several seeds.
    for (uint32_t seed : kHurdleJumpSeeds) rows.push_back(seededRow(runnerRow(hurdleJump(), seed), seed));
    for (uint32_t seed : kRushLanesSeeds) rows.push_back(seededRow(runnerRow(rushLanes(), seed), seed));
    return rows;
}

}  // namespace curiola::games
