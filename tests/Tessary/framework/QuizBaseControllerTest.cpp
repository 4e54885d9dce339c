// The quiz controller without the program around it: quiz lists from scene URIs, the texture-cache
// rhythm of loads, the play-list position, and the full-screen ad counter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TessaryTestSupport.h"
#include "2d/Scene.h"
#include "FrameworkTestSupport.h"
#include "common/ads/QvAd.h"
#include "base/Director.h"
#include "framework/QuizBaseLayer.h"
#include "framework/QuizController.h"
#include "framework/QuizManager.h"
#include "pages/ScoreboardLayer.h"
#include "framework/StoryManager.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "services/AppManager.h"
#include "services/BigFactory.h"
#include "storage/DataStore.h"
#include "utils/Url.h"

using namespace cocos2d;
using QvApp::Quiz::QuizBaseLayer;
using QvApp::Quiz::QuizController;
using QvApp::Quiz::QuizLaunchInfo;
using QvApp::Quiz::QuizManager;
using QvApp::Quiz::QuizSceneUri;

namespace {

const char* const kA = "ColorTheObjects";
const char* const kB = "ColorTheObjectsQuizV2";
const char* const kC = "ColorTheObjectsQuizV3";

// The smallest playable quiz: it keeps its launch record and waits.
class IdleQuiz : public QuizBaseLayer {
public:
    static IdleQuiz* make() {
        auto* quiz = new IdleQuiz();
        quiz->LayerColor::init();
        quiz->autorelease();
        return quiz;
    }
    bool init(QuizLaunchInfo* info) override {
        QuizBaseLayer::init(info);
        setOwnLaunchInfo(*info);
        return true;
    }
};

// A quiz with music of its own: the controller leaves the quiz track off for it.
class OwnMusicQuiz : public IdleQuiz {
public:
    static OwnMusicQuiz* make() {
        auto* quiz = new OwnMusicQuiz();
        quiz->LayerColor::init();
        quiz->autorelease();
        return quiz;
    }
    bool playsOwnMusic() const override { return true; }
};

std::string sceneUri(const std::string& query) { return "appprotocol://scene/?id=PlayGroundPage&" + query; }

class QuizControllerTest : public curiola::test::TempUserStoreTest {
protected:
    void SetUp() override {
        TempUserStoreTest::SetUp();
        auto* director = curiola::test::resetDirectorToDesignSize();
        ASSERT_TRUE(curiola::test::searchResourcePack(QuizManager::QuizInfoStorePath));
        manager = QuizManager::getInstance();
        manager->Initialize();
        manager->setPlayListPosition(0);
        director->runWithScene(Scene::create());
        director->mainLoop(1.0f / 60);
        QuizController::setQuizLayerCreator([](const std::string&) -> QuizBaseLayer* { return IdleQuiz::make(); });
    }
    void TearDown() override {
        QuizController::setQuizLayerCreator(nullptr);
        FileUtils::getInstance()->setSearchPaths({});
        Director::getInstance()->reset();
        TempUserStoreTest::TearDown();
    }
    // A controller on the stage: its onEnter builds the list and loads the first quiz.
    QuizController* stage(const std::string& uri) {
        QuizController* c = QuizController::create(uri);
        Director::getInstance()->getRunningScene()->addChild(c);
        return c;
    }
    static std::vector<std::string> ids(const QuizController* c) {
        std::vector<std::string> out;
        for (auto* info : c->getQuizList()) out.push_back(info->id);
        return out;
    }
    static std::string currentName(const QuizController* c) {
        return c->getCurrentLayer() ? c->getCurrentLayer()->getOwnLaunchInfo().quizName : std::string();
    }
    static void frame() { Director::getInstance()->mainLoop(1.0f / 60); }
    QuizManager* manager = nullptr;
};

TEST_F(QuizControllerTest, QuizListsFromSceneUris) {
    struct Case {
        std::string query;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {std::string("q1={id=") + kA + "}&q2={id=" + kB + "}", {kA, kB}},
        {std::string("q1={id=") + kA + "}&q2={id=Nope}&q3={id=" + kC + "}", {kA, kC}},  // unknown ids are left out
        {std::string("q1={id=") + kA + "}&q3={id=" + kC + "}", {kA}},                   // the list ends at the first gap
        {std::string("type=") + kA + ",Nope," + kB, {kA, kB}},                          // a comma list
    };
    for (const auto& c : cases) {
        QuizController* controller = QuizController::create(sceneUri(c.query));
        controller->buildQuizList(QuizSceneUri::parse(sceneUri(c.query)));
        EXPECT_EQ(ids(controller), c.list) << c.query;
    }

    // No quiz of the URI is in the catalogue: nothing to play, and no crash on the way home.
    QuizController* none = stage(sceneUri("q1={id=Nope}"));
    EXPECT_TRUE(none->getQuizList().empty());
    EXPECT_EQ(none->getCurrentLayer(), nullptr);
    none->onGameSkip(nullptr);
    none->onNextQuiz(none);
    frame();
    EXPECT_EQ(none->getCurrentLayer(), nullptr);

    QuizController* withSet = stage(sceneUri(std::string("q1={id=") + kB + "}&set_id=s2"));
    EXPECT_EQ(withSet->getSetId(), "s2");
    ASSERT_NE(withSet->getCurrentLayer(), nullptr);
    EXPECT_EQ(withSet->getCurrentLayer()->getLaunchInfo()->setId, "s2") << "every quiz gets the set id";
    EXPECT_EQ(withSet->getCurrentLayer()->getQuizInfo(), manager->getQuizInfo(kB));
}

// The set a link names for a listed quiz (q<i>_set, beside q<i> or inside its braces) reaches that
// quiz's launch record; a quiz the link names no set for gets none.
TEST_F(QuizControllerTest, TheSetALinkNamesForAQuizReachesItsLaunchRecord) {
    QuizController* c =
        stage(sceneUri(std::string("q1={id=") + kA + "}&q1_set=2&q2={id=" + kB + "}&q3={id=" + kC + ",set=1}"));
    auto launchSet = [&] {
        return c->getCurrentLayer() ? c->getCurrentLayer()->getLaunchInfo()->linkSet : std::string("(no quiz)");
    };
    ASSERT_EQ(currentName(c), kA);
    EXPECT_EQ(launchSet(), "2");
    for (const char* expected : {"", "1"}) {
        c->onGameSkip(nullptr);
        frame();
        frame();
        EXPECT_EQ(launchSet(), expected) << currentName(c);
    }
}

namespace {
// Everything a catalogue entry holds, written out: two entries read alike when they hold the same.
std::string catalogueEntry(const QvApp::Quiz::QuizInfo& info) {
    std::string out = info.id + "|" + info.name + "|" + info.titleId + "|" + info.complexity + "|" +
                      std::to_string(info.minage) + "-" + std::to_string(info.maxage) + "|" +
                      std::to_string(info.networkConstraint) + std::to_string(info.setAvailabilityConstraint) + "|" +
                      std::to_string(info.nSkipped) + "/" + std::to_string(info.nCompleted) + "|" +
                      std::to_string(info.setIndex) + "|sets";
    for (const std::string& set : info.sets) out += " " + set;
    out += "|order";
    for (int index : info.setOrder) out += " " + std::to_string(index);
    return out;
}
}  // namespace

// The set a link names is the opened play's, not the catalogue's: the shared entry says what the
// catalogue says, and a second scene naming another set for the same quiz does not reach the first.
TEST_F(QuizControllerTest, TheSetALinkNamesStaysOutOfTheCatalogueEntry) {
    QvApp::Quiz::QuizInfo* entry = manager->getQuizInfo(kA);
    ASSERT_NE(entry, nullptr);
    const std::string before = catalogueEntry(*entry);

    QuizController* first = stage(sceneUri(std::string("q1={id=") + kA + "}&q1_set=2&q2={id=" + kB + "}"));
    ASSERT_EQ(currentName(first), kA);
    EXPECT_EQ(first->getCurrentLayer()->getLaunchInfo()->linkSet, "2");
    EXPECT_EQ(first->getCurrentLayer()->getQuizInfo(), entry) << "the quiz is given the catalogue entry itself";
    EXPECT_EQ(catalogueEntry(*entry), before);

    QuizController* second = stage(sceneUri(std::string("q1={id=") + kA + "}&q1_set=5"));
    EXPECT_EQ(second->getCurrentLayer()->getLaunchInfo()->linkSet, "5");
    EXPECT_EQ(catalogueEntry(*entry), before);

    // The first scene comes round to A again: the set its own link names goes along.
    for (const char* expected : {kB, kA}) {
        first->onGameSkip(nullptr);
        frame();
        frame();
        ASSERT_EQ(currentName(first), expected);
    }
    EXPECT_EQ(first->getCurrentLayer()->getLaunchInfo()->linkSet, "2") << "not the set the second scene's link names";
}

TEST_F(QuizControllerTest, TheSceneFirstQuizDecidesWhetherTheQuizTrackPlays) {
    auto* audio = QvApp::Services::AudioManager::getInstance();
    const std::string first = sceneUri(std::string("q1={id=") + kA + "}&q2={id=" + kB + "}");

    audio->stopAllBackgroundAudio();
    stage(first);
    EXPECT_FALSE(audio->getCurrentMusic().empty()) << "a plain quiz gets the quiz track";

    audio->stopAllBackgroundAudio();
    QuizController::setQuizLayerCreator([](const std::string& name) -> QuizBaseLayer* {
        if (name == kA) return OwnMusicQuiz::make();
        return IdleQuiz::make();
    });
    QuizController* c = stage(first);
    EXPECT_TRUE(audio->getCurrentMusic().empty()) << "a quiz with its own music starts the scene";
    c->onGameSkip(nullptr);
    frame();
    frame();
    EXPECT_EQ(currentName(c), kB);
    EXPECT_TRUE(audio->getCurrentMusic().empty()) << "only the scene's first quiz decides";

    audio->stopAllBackgroundAudio();
    stage(sceneUri("q1={id=Nope}"));
    EXPECT_FALSE(audio->getCurrentMusic().empty()) << "a scene with nothing to play still starts the track";
    audio->stopAllBackgroundAudio();
}

TEST_F(QuizControllerTest, PlayModeResumesAtTheStoredPositionAndStoresItOnlyAfterCompletion) {
    const auto& all = manager->getAppQuizList();
    ASSERT_GE(all.size(), 3u);
    manager->setPlayListPosition(1);
    QuizController* c = stage("appprotocol://page?id=PlayGroundPage&type=play");
    EXPECT_EQ(c->getQuizList().size(), all.size());
    EXPECT_EQ(currentName(c), all[1]->id) << "resumes at the stored position";

    c->onGameSkip(nullptr);
    frame();
    frame();  // the next quiz is built on the following frame
    EXPECT_EQ(currentName(c), all[2]->id);
    EXPECT_EQ(c->getCurrentLayer()->getLaunchInfo()->linkSet, "") << "the play list names no set";
    EXPECT_EQ(manager->getPlayListPosition(), 1) << "a skip does not store the position";
    c->onNextQuiz(c);
    frame();
    frame();
    EXPECT_EQ(currentName(c), all[3 % all.size()]->id);
    EXPECT_EQ(manager->getPlayListPosition(), static_cast<int>(3 % all.size()));
}

TEST_F(QuizControllerTest, EveryFourthLoadEmptiesTheTextureCache) {
    auto* cache = Director::getInstance()->getTextureCache();
    const std::string marker = "common/chrome/scoreboard/star_enabled.png";
    QuizController* c = stage(sceneUri(std::string("q1={id=") + kA + "}"));  // load 1
    std::vector<int> emptiedAt;
    for (int load = 2; load <= 8; ++load) {
        ASSERT_NE(cache->addImage(marker), nullptr);
        c->loadQuiz();
        if (!cache->getTextureForKey(FileUtils::getInstance()->fullPathForFilename(marker)) &&
            !cache->getTextureForKey(marker))
            emptiedAt.push_back(load);
    }
    EXPECT_EQ(emptiedAt, (std::vector<int>{4, 8}));
    EXPECT_EQ(c->getLoadCount(), 8);
}

TEST_F(QuizControllerTest, FullScreenAdCounterPacesTheInterstitial) {
    // Ads are available once an ads loader is registered; it makes no loader here, so every ad is
    // an empty placement node.
    QvApp::Common::BigFactory::getInstance()->registerWithCustomFactory(
        "create::adsloader", [](QvApp::Common::AdsCoreSchema*) -> Node* { return nullptr; });
    auto* store = QvApp::Services::AppManager::get()->getDataStoreManager()->getUser();
    // One counted quiz: no sticker is due, so every step below shows the scoreboard.
    QvApp::Quiz::StoryManager::getInstance()->addQuizResult(kA, 3, 3);
    ASSERT_FALSE(QvApp::Quiz::StoryManager::getInstance()->isStickerDue());
    QuizController* c = stage(sceneUri(std::string("q1={id=") + kA + "}"));
    ASSERT_EQ(c->getFullScreenAdThreshold(), 3);
    EXPECT_FALSE(c->isFullScreenAdThresholdReached()) << "an empty counter reads 0";

    auto scoreboardStep = [&]() {
        QvApp::Common::QuizStatsSchema record;
        record.stars = 2;
        record.score = 40;
        c->showScoreboard(record);
        c->removeScoreboard();
    };
    std::vector<std::string> stored;
    for (int i = 0; i < 3; ++i) {
        scoreboardStep();
        stored.push_back(store->getKey(QuizController::FullScreenAdCounterKey));
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(c->isFullScreenAdThresholdReached());
    EXPECT_EQ(c->getInterstitialAd(), nullptr);

    c->setupGamePageAds("");  // the next game load prepares the interstitial
    QvApp::Common::QvAd* first = c->getInterstitialAd();
    ASSERT_NE(first, nullptr);
    c->setupGamePageAds("");
    ASSERT_NE(c->getInterstitialAd(), nullptr);
    int interstitials = 0;
    for (Node* child : c->getChildren())
        if (auto* ad = dynamic_cast<QvApp::Common::QvAd*>(child); ad && ad->getAdId() == "QVAdId_Interstitial_Gamepage")
            ++interstitials;
    EXPECT_EQ(interstitials, 1) << "a replaced interstitial is disposed, not left behind";

    scoreboardStep();
    EXPECT_EQ(store->getKey(QuizController::FullScreenAdCounterKey), "0") << "shown, so the count starts again";

    c->disposeAllAds();
    EXPECT_EQ(c->getInterstitialAd(), nullptr);
    QvApp::Common::BigFactory::getInstance()->unregisterAll();
}

}  // namespace
