/*
 * Builds the parents' corner page from small JSON page files and checks which tabs, links, app
 * entries and social buttons appear and which of them send a link when clicked. The helpers put
 * the JSON together as text, from items to sections to a whole page. Configuration flags are set
 * first, then openPage() writes the file, creates the page and adds it to the scene. Clicks are
 * judged by sentLinks(), which lists the names given to testLink() in the order they were sent.
 * The last test reaches the page through the factory and a scene change instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentsTestSupport.h"
#include "common/ads/QvAd.h"
#include "framework/QuizFactory.h"
#include "pages/ParentPageScene.h"
#include "pages/ParentsControlV2.h"

using curiola::test::sentLinks;
using curiola::test::testLink;
using QvApp::Common::DomUtils;
using Div = QvApp::Controls::div;
using QvApp::Controls::ParentsControlV2;

namespace {

// Must stay above the section constants, which use it while they are being initialised; within one
// source file that happens from top to bottom.
const std::string kTabs = "common/chrome/parents_section/";

// Pastes its arguments in unescaped, so they must not contain quotes of their own. The extra text
// goes right before the closing brace and has to bring its leading comma, as in , "title": "Blog".
std::string item(const std::string& name, const std::string& image, const std::string& uri,
                 const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "image": ")" + image + R"(", "uri": ")" + uri + "\"" + extra + "}";
}

std::string section(const std::string& name, const std::vector<std::string>& items) {
    // The separator is added only once something is in the list, so no comma leads or trails, and
    // an empty vector gives a valid empty array.
    std::string list;
    for (const std::string& i : items) list += (list.empty() ? "" : ", ") + i;
    return R"({"name": ")" + name + R"(", "items": [)" + list + "]}";
}

std::string pageFile(const std::vector<std::string>& sections) {
    std::string list;
    for (const std::string& s : sections) list += (list.empty() ? "" : ", ") + s;
    return R"({"sections": [)" + list + "]}";
}

// Mixes both kinds of header: the help entry has a link and no page, the other two have an empty
// link and open a page.
const std::string kMainTabs =
    section("main_tabs", {item("child_progress", kTabs + "tab_progress.png", ""),
                          item("help", kTabs + "link_rateus.png", testLink("tab")),
                          item("moreapps", kTabs + "tab_moreapps.png", "",
                               R"(, "selectedImage": ")" + kTabs + "tab_moreapps_selected.png\"")});
// Leaves out the help link, so that switching off both pages leaves no header at all.
const std::string kPageTabsOnly = section("main_tabs", {item("child_progress", kTabs + "tab_progress.png", ""),
                                                        item("moreapps", kTabs + "tab_moreapps.png", "")});
const std::string kTrail =
    section("right_trail_items", {item("sound", "", ""), item("music", "", ""), item("lamp", "", "")});
const std::string kLinks = section("external_links", {item("rateus", kTabs + "link_rateus.png", testLink("rate")),
                                                      item("other", kTabs + "link_rateus.png", testLink("other"))});

// Makes n entries named a1 to an that share three icons in turn: the fourth gets (4 - 1) % 3 + 1 =
// 1 again. The seventh points to a file that does not exist, and n = 0 gives a section without
// items.
std::string apps(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i)
        items.push_back(
            item("a" + std::to_string(i),
                 i == 7 ? "app/no_such_icon.png" : kTabs + "app_icon_" + std::to_string((i - 1) % 3 + 1) + ".png",
                 testLink("a" + std::to_string(i)), R"(, "captionId1": "moreapps_letters_1")"));
    return section("moreapps", items);
}

// Seven entries for a panel of six places, covering a picture, a title without a picture, and a
// picture that cannot be found but has a title to fall back on.
const std::string kSocial =
    section("social", {item("s1", kTabs + "parents_button_facebook.png", testLink("s1")),
                       item("s2", "", testLink("s2"), R"(, "title": "Privacy")"),
                       item("s3", "app/no_such_button.png", testLink("s3"), R"(, "title": "Blog")"),
                       item("s4", kTabs + "parents_button_facebook_share.png", testLink("s4")),
                       item("s5", kTabs + "parents_button_mail.png", testLink("s5")),
                       item("s6", "", testLink("s6"), R"(, "title": "Write to us")"),
                       item("s7", kTabs + "parents_button_youtube.png", testLink("s7"))});

class ParentsCornerTest : public curiola::test::ParentsPageTest {
protected:
    // The page file has to be written before the page is created. Null is returned, after a
    // recorded failure, if creation fails.
    ParentsControlV2* openPage(const std::string& json) {
        writePageFile(json);
        ParentsControlV2* page = ParentsControlV2::create();
        EXPECT_NE(page, nullptr);
        if (page) scene->addChild(page);
        return page;
    }
    // The cast is unchecked, so the selector has to name a Div; a selector without a match gives
    // null.
    static Div* find(cocos2d::Node* root, const std::string& selector) {
        return static_cast<Div*>(DomUtils::querySelector(root, selector));
    }
    // World y grows upwards, so a greater value means a higher row.
    static float midY(cocos2d::Node* n) { return DomUtils::getWorldBoundingBox(n).getMidY(); }
    static std::vector<cocos2d::Node*> tabHeaders(ParentsControlV2* page) {
        return DomUtils::querySelectorAll(page, "QvTabWidgetItem");
    }
};

TEST_F(ParentsCornerTest, TabsFollowTheConfigurationAndLinksOnlyActWhereTheyShould) {
    config->childProgress = false;
    ParentsControlV2* page = openPage(pageFile({kMainTabs, kTrail, kLinks, apps(3), kSocial}));
    ASSERT_NE(page->getTabWidget(), nullptr);

    // Without the progress tab the help link comes first, and the more-apps page is shown.
    const auto headers = tabHeaders(page);
    ASSERT_EQ(headers.size(), 2u);
    // With progress switched off the headers are help at 0 and more apps at 1. Help has no page to
    // show, so the selection starts at 1.
    EXPECT_EQ(page->getTabWidget()->getSelectedIndex(), 1);
    EXPECT_NE(DomUtils::querySelector(page, "moreAppsGrid"), nullptr);
    EXPECT_EQ(DomUtils::querySelector(page, "progressTable"), nullptr);
    EXPECT_TRUE(sentLinks().empty());

    // A click on the help header sends its link but must leave the selected page as it was.
    click(static_cast<Div*>(headers[0]));
    EXPECT_EQ(page->getTabWidget()->getSelectedIndex(), 1);
    // Sends nothing, although the item has a link: only "tab" and "rate" are expected in the list
    // below.
    click(find(page, "parentsExternalLink_other"));
    click(find(page, "parentsExternalLink_rateus"));
    EXPECT_EQ(sentLinks(), (std::vector<std::string>{"tab", "rate"}));

    // The link bar follows the tabs in their row.
    EXPECT_NEAR(DomUtils::getWorldBoundingBox(find(page, "parentsExternalLink_rateus")).getMinX(),
                DomUtils::getWorldBoundingBox(headers[1]).getMaxX() + 5, 0.01f);
    // Sound and music switches stand in the right trail; an unknown name keeps an empty place.
    EXPECT_NE(find(page, "parentsSwitch_sound"), nullptr);
    EXPECT_NE(find(page, "parentsSwitch_music"), nullptr);
    EXPECT_GT(midY(find(page, "parentsSwitch_sound")), midY(find(page, "parentsSwitch_music")));
    EXPECT_TRUE(logged("lamp"));
    EXPECT_NE(find(page, "parentsHomeButton"), nullptr);
}

TEST_F(ParentsCornerTest, AppGridHasRowsOfThreeAndOnlyTheDownloadButtonsSendLinks) {
    config->childProgress = false;
    ParentsControlV2* page = openPage(pageFile({kMainTabs, kTrail, kLinks, apps(7), kSocial}));
    cocos2d::Node* grid = DomUtils::querySelector(page, "moreAppsGrid");
    ASSERT_NE(grid, nullptr);
    // Seven apps in rows of three need three rows, so 3 x 120 + 20 = 380.
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 380);  // three rows of 120 and 20 more

    std::vector<Div*> downloads;
    for (int i = 1; i <= 7; ++i) {
        downloads.push_back(find(page, "moreAppsDownload_a" + std::to_string(i)));
        ASSERT_NE(downloads.back(), nullptr) << i;  // the app whose icon is missing keeps its button
    }
    EXPECT_TRUE(logged("no_such_icon.png"));
    // Compares each button with its left neighbour inside a row. Indexes 3 and 6 are missing
    // because they start a new row, which the next two lines check.
    for (int i : {1, 2, 4, 5}) EXPECT_NEAR(midY(downloads[i]), midY(downloads[i - 1]), 0.01f);
    EXPECT_GT(midY(downloads[0]), midY(downloads[3]) + 100);
    EXPECT_GT(midY(downloads[3]), midY(downloads[6]) + 100);

    click(downloads[1]);
    EXPECT_EQ(sentLinks(), std::vector<std::string>{"a2"});
    // The icon above a button is not part of it.
    cocos2d::Node* icon = downloads[1]->getParent()->getChildren().at(0);
    const cocos2d::Rect iconBox = DomUtils::getWorldBoundingBox(icon);
    // A point 2 below the icon's upper edge lies outside the button, so the button must refuse the
    // touch.
    EXPECT_FALSE(downloads[1]->handleTouchBegan(cocos2d::Vec2(iconBox.getMidX(), iconBox.getMaxY() - 2)));
}

TEST_F(ParentsCornerTest, SocialPanelFillsSixPlacesAndShowsTitlesWherePicturesLack) {
    config->childProgress = false;
    ParentsControlV2* page = openPage(pageFile({kMainTabs, kTrail, kLinks, apps(0), kSocial}));
    cocos2d::Node* grid = DomUtils::querySelector(page, "moreAppsGrid");
    ASSERT_NE(grid, nullptr);
    // Without apps there are no rows and only the fixed 20 remains.
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 20);

    std::vector<Div*> links;
    for (int i = 1; i <= 6; ++i) {
        links.push_back(find(page, "parentsSocialLink_s" + std::to_string(i)));
        ASSERT_NE(links.back(), nullptr) << i;
    }
    EXPECT_EQ(find(page, "parentsSocialLink_s7"), nullptr);
    EXPECT_TRUE(logged("no_such_button.png"));
    // The indexes count from zero, so 1, 2 and 5 are s2, s3 and s6. For s3 the title stands in for
    // a picture that could not be loaded.
    const std::pair<int, const char*> titled[] = {{1, "Privacy"}, {2, "Blog"}, {5, "Write to us"}};
    for (const auto& [i, title] : titled) {
        auto* label = dynamic_cast<cocos2d::Label*>(links[static_cast<std::size_t>(i)]->getChildren().at(0));
        ASSERT_NE(label, nullptr) << title;
        EXPECT_EQ(label->getString(), title);
    }
    // The places form rows of three, two and one: s1 to s3, then s4 and s5, then s6 at the bottom.
    EXPECT_NEAR(midY(links[0]), midY(links[2]), 0.01f);
    EXPECT_NEAR(midY(links[3]), midY(links[4]), 0.01f);
    EXPECT_GT(midY(links[0]), midY(links[3]));
    EXPECT_GT(midY(links[3]), midY(links[5]));

    click(links[1]);
    click(links[5]);
    EXPECT_EQ(sentLinks(), (std::vector<std::string>{"s2", "s6"}));
}

TEST_F(ParentsCornerTest, MissingTabsSectionsOrFileLeaveAPageWithoutTabWidget) {
    struct Case {
        const char* name;
        bool progress, moreApps, writeFile;
        std::string json;
        const char* log;
    } cases[] = {
        {"both tabs off", false, false, true, pageFile({kPageTabsOnly, kTrail, kLinks, apps(3), kSocial}),
         "no main tab"},
        {"sections missing", true, true, true, pageFile({kTrail}), "no section \"main_tabs\""},
        {"no page file", true, true, false, "", "parentscorner_V2_UnitTest.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a message logged by an earlier one cannot satisfy the
        // check.
        logLines.clear();
        config->childProgress = c.progress;
        config->moreApps = c.moreApps;
        // Removes what the previous case wrote. A file that is not there is no error for remove().
        std::filesystem::remove(folder + "/res/json/parents/parentscorner_V2_UnitTest.json");
        if (c.writeFile) writePageFile(c.json);
        ParentsControlV2* page = ParentsControlV2::create();
        ASSERT_NE(page, nullptr);
        scene->addChild(page);
        EXPECT_EQ(page->getTabWidget(), nullptr);
        EXPECT_NE(find(page, "parentsHomeButton"), nullptr);
        EXPECT_TRUE(logged(c.log));
        // Runs a frame to show that a page without a tab widget can also be drawn and updated.
        director->mainLoop();
        page->removeFromParent();
    }
}

TEST_F(ParentsCornerTest, EnteringTwiceKeepsOneAdPanel) {
    ParentsControlV2* page = openPage(pageFile({kMainTabs, kTrail, kLinks, apps(3), kSocial}));
    QvApp::Common::QvAd* ad = page->getAdPanel();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->getAdId(), "QVAdId_ParentsControl_Panel");
    // The extra reference keeps the page alive while it has no parent, as leaving the scene could
    // otherwise destroy it. It is given back once the scene holds the page again.
    page->retain();
    page->removeFromParent();
    scene->addChild(page);
    page->release();
    EXPECT_EQ(page->getAdPanel(), ad);
    // Counts the panels among the direct children, since an unchanged pointer alone would not
    // reveal a second one added on re-entry.
    int ads = 0;
    for (cocos2d::Node* child : page->getChildren()) ads += dynamic_cast<QvApp::Common::QvAd*>(child) ? 1 : 0;
    EXPECT_EQ(ads, 1);
}

TEST_F(ParentsCornerTest, TheFactoryKeyMakesTheSceneThatPutsUpTheCorner) {
    writePageFile(pageFile({kMainTabs, kTrail, kLinks, apps(3), kSocial}));
    cocos2d::Node* node = QvApp::Common::QuizFactory::createNode("Corvane.ParentPageScene",
                                                                 "appprotocol://page?id=Corvane.ParentPageScene");
    auto* corner = dynamic_cast<QvApp::Scenes::ParentPageScene*>(node);
    ASSERT_NE(corner, nullptr);
    // The change of scene only takes effect in the next turn of the main loop, so a frame has to
    // run before the running scene and its page are examined.
    director->replaceScene(corner);
    director->mainLoop();
    ASSERT_EQ(director->getRunningScene(), corner);
    auto* layer = dynamic_cast<ParentsControlV2*>(corner->getPageLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), corner);
    EXPECT_NE(layer->getTabWidget(), nullptr);
}

}  // namespace
