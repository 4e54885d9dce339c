#pragma once

#include <set>
#include <string>
#include <vector>

#include "page/PageFramework.h"
#include "pages/TabWidget.h"

namespace cocos2d {
class Sprite;
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace QvApp {
namespace Common {
class QvAd;
}
namespace Schema {
class ParentsControlItemSchema;
}

namespace Controls {

// One line of the child-progress table, as text.
struct ProgressRow {
    std::string quiz;
    std::string correct;
    std::string incorrect;
    std::string time;
};

// The parents' corner page (reached only through the parental gate): a tab widget with the
// child-progress report and the more-apps tab, a bar of external links in the tab row, the sound
// and music switches on the right, a home button and the page's panel ad.
//
// Its content comes from "json/parents/parentscorner_V2_<platform>.json" (common's parser), read
// once when the layer is made: the sections "main_tabs", "right_trail_items", "external_links",
// "moreapps" and "social". A missing file or section leaves that part of the page empty (one log
// line per missing section); without any main tab there is no tab widget.
//
// Node selectors for finding the parts: "parentsHomeButton", "parentsRightTrail",
// "parentsExternalLink_<name>", "parentsSwitch_<name>", "progressTable", "progressHeaderRow",
// "progressRow", "moreAppsGrid", "moreAppsDownload_<name>", "parentsSocialLink_<name>".
class ParentsControlV2 : public ParentsControl {
public:
    static constexpr int PanelWidth = 420;
    static constexpr int PanelHeight = 320;
    static constexpr int RightTrailWidth = 63;
    static constexpr int RightTrailGap = 2;
    static constexpr int HeaderRowExtra = 10;
    static const std::string AdId;              // "QVAdId_ParentsControl_Panel"
    static const std::string PageFileTemplate;  // "json/parents/parentscorner_V2_{0}.json"

    static ParentsControlV2* create();
    ~ParentsControlV2() override;

    void onEnter() override;

    Schema::ParentsControlSchema* getSchema() const { return schema; }
    QvTabWidget* getTabWidget() const { return tabWidget; }
    Common::QvAd* getAdPanel() const { return adPanel; }
    int getTableWidth() const { return tableWidth; }

    // ---- page ----
    // The page file for the registered device's platform, parsed; null when missing or malformed.
    static Schema::ParentsControlSchema* loadSchema();
    bool buildLayout();
    div* createRightTrail();
    div* createRightTrailItem(const std::string& name);
    // The main tabs the configuration allows (child progress, more apps); other names are link
    // tabs that send their URI when tapped. The caller owns the items (the tab widget takes them).
    std::vector<TabWidgetItem*> createMainTabs();
    div* createExternalLinks();
    // Only the "rateus" link does something: it sends its URI through the protocol router.
    void onExternalLinkClicked(const Schema::ParentsControlItemSchema* item);
    div* createHomeButton();
    void createAdPanel();
    void showAdPanel();
    void disposeAdPanel();

    // ---- child-progress report ----
    cocos2d::ui::Layout* createChildProgressPage();
    cocos2d::ui::Layout* createProgressTable();
    // The header row, then one row per quiz of the score record (quiz id order) whose title id is
    // not excluded by the page file.
    std::vector<ProgressRow> buildProgressRows() const;
    div* createProgressRow(const ProgressRow& row, int index);
    div* createTableCell(const std::string& text, const cocos2d::Size& size, const std::string& textColor,
                         const std::string& backgroundColor, int withBackground);
    div* createBoldTableCell(const std::string& text, const cocos2d::Size& size, const std::string& textColor,
                             const std::string& backgroundColor, int withBackground);
    static cocos2d::Sprite* createColorRect(float width, float height, const cocos2d::Color3B& color);
    // 0 -> "-", else the decimal number.
    static std::string formatCount(int count);
    // 0 -> "-", else hh:mm:ss with two digits at least for each part (hours are not wrapped).
    static std::string formatDuration(int seconds);
    // The time column: total seconds over the plays, in whole seconds; "-" for no plays.
    static std::string formatAverageTime(int totalSeconds, int plays);

    // ---- more-apps tab ----
    cocos2d::ui::Layout* createMoreAppsPage();
    cocos2d::ui::Layout* createMoreAppsGrid();
    div* createMoreAppsTile(const Schema::ParentsControlItemSchema* item);
    cocos2d::ui::Layout* createSocialPanel();
    div* createLinkItem(const Schema::ParentsControlItemSchema* item);

protected:
    ParentsControlV2();

    // The items of a section; empty (with one log line per section) when the page file lacks it.
    const std::vector<Schema::ParentsControlItemSchema*>& sectionItems(const std::string& name);
    div* createCell(const std::string& text, float fontSize, bool bold, const cocos2d::Size& size,
                    const std::string& textColor, const std::string& backgroundColor, int withBackground);

    Schema::ParentsControlSchema* schema = nullptr;  // owned
    QvTabWidget* tabWidget = nullptr;
    int tableWidth = 357;
    int tabHeight = 320;
    int tableRowHeight = 20;
    int nameColumnWidth = 107;
    int statsWidth = 249;
    Common::QvAd* adPanel = nullptr;
    std::set<std::string> _reportedSections;
};

}  // namespace Controls
}  // namespace QvApp
