#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/app/AppDelegate.h"
#include "common/base/BaseLayer.h"
#include "common/base/BaseScene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "services/BigFactory.h"
#include "services/Navigator.h"
#include "services/ProtocolHandler.h"
#include "utils/Url.h"

using QvApp::Common::BaseLayer;
using QvApp::Common::BaseScene;
using QvApp::Common::BigFactory;
using QvApp::Common::ProtocolHandler;
using QvApp::Services::Navigator;

namespace {

std::vector<std::string> journal;  // construction, entry, disposal and destruction of pages

// The label is the page key plus a running count, so "HomePage#2" tells a page built a second time
// from the first one shown again.
class PageLayer : public BaseLayer {
public:
    // The layer is autoreleased: unless a scene retains it, it goes when the pool is cleared. The
    // label is set after init, so nothing that init calls can rely on it.
    static PageLayer* create(const std::string& name) {
        auto* p = new PageLayer();
        p->init();
        p->autorelease();
        // A key not yet in the map starts at 0 and is raised before use, so the first HomePage
        // becomes "HomePage#1".
        p->_label = name + "#" + std::to_string(++counter()[name]);
        journal.push_back("new " + p->_label);
        return p;
    }
    static std::map<std::string, int>& counter() {
        static std::map<std::string, int> c;
        return c;
    }
    // Writes to a vector at namespace scope, so a page has to be gone before that vector is
    // destroyed at program exit.
    ~PageLayer() override { journal.push_back("delete " + _label); }
    void onEnter() override {
        BaseLayer::onEnter();
        journal.push_back("enter " + _label);
    }
    void dispose() override { journal.push_back("dispose " + _label); }
    std::string _label;
};

class NavigationTest : public ::testing::Test {
protected:
    // The journal and counters are cleared after the director's reset, because dropping a page
    // left from before would itself write a line.
    void SetUp() override {
        cocos2d::Director::getInstance()->reset();
        // A fixed step makes a turn of the loop advance by the same time however long the test
        // machine takes.
        cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 60);
        Navigator::reset();
        BigFactory::getInstance()->unregisterAll();
        ProtocolHandler::getInstance()->unregisterAll();
        journal.clear();
        PageLayer::counter().clear();
        // The creator receives the key it was found under, so one lambda serves four pages and the
        // label shows which key was opened. The second argument is ignored here.
        for (const char* key : {"HomePage", "PlayGroundPage", "Corvane.ParentPageScene", "ActivityPage"})
            BigFactory::getInstance()->registerwithFactory(
                key, [](std::string k, std::string) -> cocos2d::Node* { return PageLayer::create(k); });
        // A known key whose creator gives nothing: a different case from a key that was never
        // registered.
        BigFactory::getInstance()->registerwithFactory("BrokenPage", [](std::string, std::string) { return nullptr; });
        savedSearchPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    }
    void TearDown() override {
        cocos2d::Director::getInstance()->reset();
        Navigator::reset();
        // Start-up adds the screen-class folders to the search paths; later tests expect their own.
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }
    std::vector<std::string> savedSearchPaths;
    static void frame() { cocos2d::Director::getInstance()->mainLoop(); }
    // Answers an empty string when there is no scene, when the scene is not a BaseScene, or when
    // its layer is not a PageLayer. A comparison then fails with a readable message instead of
    // crashing.
    static std::string runningPage() {
        auto* scene = dynamic_cast<BaseScene*>(cocos2d::Director::getInstance()->getRunningScene());
        auto* layer = scene ? dynamic_cast<PageLayer*>(scene->getPageLayer()) : nullptr;
        return layer ? layer->_label : "";
    }
    // Sends the release of the key, not the press, then runs a frame so that a page change it
    // caused is in place on return.
    static void pressBack() {
        cocos2d::EventKeyboard up(cocos2d::EventKeyboard::KeyCode::KEY_BACK, false);
        cocos2d::Director::getInstance()->getEventDispatcher()->dispatchEvent(&up);
        frame();
    }
};

TEST_F(NavigationTest, PagesOpenGoBackAndReload) {
    Navigator::navigateToHome();
    frame();
    EXPECT_EQ(runningPage(), "HomePage#1");
    EXPECT_EQ(Navigator::getCurrentUri(), "appprotocol://page?id=Curiola");  // not a key: the home page

    ASSERT_TRUE(Navigator::navigateToUri("appprotocol://page?id=PlayGroundPage&type=play"));
    frame();
    EXPECT_EQ(runningPage(), "PlayGroundPage#1");
    // The home page and the play page. The second link adds to the history rather than replacing
    // the first entry.
    EXPECT_EQ(Navigator::getHistory().size(), 2u);

    // A page whose creator fails leaves the current page in place.
    EXPECT_FALSE(Navigator::navigateToUri("appprotocol://page?id=BrokenPage"));
    frame();
    EXPECT_EQ(runningPage(), "PlayGroundPage#1");

    pressBack();  // the Escape/back key goes back
    // Going back builds the page again from its link, hence #2, and takes the left page's entry
    // off the history.
    EXPECT_EQ(runningPage(), "HomePage#2");
    EXPECT_EQ(Navigator::getHistory().size(), 1u);

    // Reload: the old page is disposed and destroyed before the new one enters.
    journal.clear();
    ASSERT_TRUE(Navigator::reloadCurrentPage());
    frame();
    // The new page is constructed while the old one is still alive, so for a moment both exist;
    // only entry waits until the old one is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"new HomePage#3", "dispose HomePage#2", "delete HomePage#2",
                                                 "enter HomePage#3"}));

    // A held back-key priority keeps the page from reacting.
    Navigator::navigateToUri("appprotocol://page?id=ActivityPage");
    frame();
    Navigator::useBackkeyPriority();
    pressBack();
    EXPECT_EQ(runningPage(), "ActivityPage#1");
    Navigator::unuseCurrentBackkeyPriority();
    pressBack();
    // The fourth home page: #1 at the start, #2 on going back, #3 on reload, #4 now. The press
    // made while the priority was held has not been saved up.
    EXPECT_EQ(runningPage(), "HomePage#4");
}

// A link is read once on its way to the page's creator, whichever way it comes: through the
// protocol router (past routes it does not take), or straight to the navigator. The creator takes
// the link's text and reads it once more itself.
TEST_F(NavigationTest, ALinkIsReadOnceOnItsWayToItsPage) {
    auto* router = ProtocolHandler::getInstance();
    // Both handlers would answer true, so if the router wrongly gave them the link, execute would
    // succeed without a page and the count below would stay at -1.
    for (const char* route : {"appprotocol://page?id=Corvane.ParentPageScene", "appprotocol://stickers"})
        router->registerwithProtocolHandler(route, [](std::string) { return true; });
    int readBeforeThePage = -1;
    // The lambda holds a reference to a local, so this key must not be opened once the test body
    // has ended. The next SetUp drops the registration.
    BigFactory::getInstance()->registerwithFactory("CountingPage", [&](std::string k, std::string) -> cocos2d::Node* {
        // Taken on entry to the creator, so it counts just the reads made on the way there.
        readBeforeThePage = QvApp::Common::Url::parsesWatched();
        return PageLayer::create(k);
    });

    struct Way {
        const char* what;
        std::function<bool(const std::string&)> go;
    };
    const Way ways[] = {
        {"through the router", [router](const std::string& link) { return router->execute(link); }},
        {"to the navigator", [](const std::string& link) { return Navigator::navigateToUri(link); }},
    };
    // The braces of q1 hold an id of their own. The page must still come from the outer id, or
    // CountingPage would not be built.
    const std::string link = "appprotocol://scene/?id=CountingPage&q1={id=A}&q1_set=2";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Back to -1 for each way, so that the value left by the first cannot pass for a result of
        // the second.
        readBeforeThePage = -1;
        QvApp::Common::Url::watchParses(link);
        ASSERT_TRUE(way.go(link));
        frame();
        EXPECT_EQ(readBeforeThePage, 1) << "read where it enters, and handed on read";
        // This creator does not read the link text, so the count must still be 1 after the page
        // has been shown.
        EXPECT_EQ(QvApp::Common::Url::parsesWatched(), 1);
        EXPECT_EQ(Navigator::getCurrentUri(), link) << "the history keeps the link's own text";
    }
    QvApp::Common::Url::watchParses("");
}

TEST_F(NavigationTest, ParentsCornerIsOnlyReachedThroughItsGate) {
    int gateCalls = 0;
    ProtocolHandler::getInstance()->registerwithProtocolHandler("appprotocol://page?id=Corvane.ParentPageScene",
                                                                [&](std::string uri) {
                                                                    // Compares exactly, as the app's handler does.
                                                                    if (uri != "appprotocol://page?id=Corvane.ParentPageScene")
                                                                        return false;
                                                                    // Counts only when the text equals the registered
                                                                    // URI. For a link with "&tab=progress" that means
                                                                    // the router has to hand over the registered
                                                                    // spelling, not the link's own.
                                                                    ++gateCalls;
                                                                    return true;
                                                                });
    Navigator::navigateToHome();
    frame();
    // The same page spelled in different ways: extra or reordered parameters, a slash before the
    // query, %2E for the dot, capitals, a repeated id and the scene route.
    const char* links[] = {
        "appprotocol://page?id=Corvane.ParentPageScene",
        "appprotocol://page?id=Corvane.ParentPageScene&tab=progress",
        "appprotocol://page?tab=1&id=Corvane.ParentPageScene",
        "appprotocol://page/?id=Corvane%2EParentPageScene",
        "APPPROTOCOL://Page?id=Corvane.ParentPageScene",
        "appprotocol://page?id=HomePage&id=Corvane.ParentPageScene",
        "appprotocol://scene?id=Corvane.ParentPageScene",
    };
    int expected = 0;
    for (const char* link : links) {
        SCOPED_TRACE(link);
        // The navigator's own reading decides what is expected, so the test holds the router to
        // the navigator's view instead of a fixed list of answers.
        bool opensParents = Navigator::getPageKey(link) == "Corvane.ParentPageScene";
        bool handled = ProtocolHandler::getInstance()->execute(link);
        frame();
        if (opensParents) {
            // Anything the navigator would open as the parents' corner must have gone to the gate.
            EXPECT_TRUE(handled);
            // Raised once per such link, so a gate called twice for one link fails as surely as
            // one not called.
            EXPECT_EQ(gateCalls, ++expected);
        }
        // Checked for every link, including those not read as the parents' corner: none may build
        // that page through the router.
        EXPECT_EQ(PageLayer::counter()["Corvane.ParentPageScene"], 0);
    }
    // After the gate, the navigator opens the very URI the router intercepted.
    ASSERT_TRUE(Navigator::navigateToUri(links[1]));
    frame();
    EXPECT_EQ(runningPage(), "Corvane.ParentPageScene#1");
}

TEST_F(NavigationTest, UnknownRoutesAndKeysAnswerNullOrFalseWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it has to be taken out again before that vector goes
    // out of scope.
    cocos2d::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(BigFactory::getInstance()->createNode("NoSuchKey", ""), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(ProtocolHandler::getInstance()->execute("bogus://thing?x=%%"));
    EXPECT_FALSE(ProtocolHandler::getInstance()->execute(""));
    cocos2d::setLogSink(nullptr);
    // One line for the missing key, two for the bogus link (router and parser) and one for the
    // empty link: 1 + 2 + 1 = 4.
    EXPECT_EQ(lines.size(), 4u);  // the malformed escape is reported by the parser too

    // Registered handlers run in order until one answers true; exact registrations still match.
    std::vector<int> calls;
    // Registering a route twice keeps both handlers. The first answers false, so the second gets
    // its turn.
    ProtocolHandler::getInstance()->registerwithProtocolHandler("appprotocol://stickers", [&](std::string) {
        calls.push_back(1);
        return false;
    });
    ProtocolHandler::getInstance()->registerwithProtocolHandler("appprotocol://stickers", [&](std::string) {
        calls.push_back(2);
        return true;
    });
    EXPECT_TRUE(ProtocolHandler::getInstance()->execute("appprotocol://stickers"));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // No handler is registered for this link in the test, yet it answers true and the play page
    // opens.
    EXPECT_TRUE(ProtocolHandler::getInstance()->execute(ProtocolHandler::PlayNow));
    frame();
    EXPECT_EQ(runningPage(), "PlayGroundPage#1");
}

}  // namespace

namespace {

TEST_F(NavigationTest, LaunchOpensTheStartPageOrHome) {
    QvApp::Common::AppDelegate app;
    // The start link is static, so it is set before launching and outlives the delegate and the
    // test.
    QvApp::Common::AppDelegate::setStartUri("appprotocol://page?id=ActivityPage&params={carType=red}");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    EXPECT_EQ(runningPage(), "ActivityPage#1");
    EXPECT_EQ(cocos2d::Director::getInstance()->getWinSize(), cocos2d::Size(568, 320));

    // Clears the first launch's page and history, so that the second launch cannot pass on what
    // the first left behind.
    Navigator::reset();
    cocos2d::Director::getInstance()->reset();
    QvApp::Common::AppDelegate::setStartUri("appprotocol://page?id=BrokenPage");  // cannot be built
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    // The page counters were not cleared between the launches, so #1 also shows that the first
    // launch did not build a home page on its way.
    EXPECT_EQ(runningPage(), "HomePage#1");
    QvApp::Common::AppDelegate::setStartUri("");
}

}  // namespace
