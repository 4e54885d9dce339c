/*
 * Builds the parents' corner layer from a parsed page file. The constructor loads the schema,
 * which the layer owns until its destructor, and buildLayout then reads the schema's sections to
 * make the tabs, links and switches and put them in place. Tab content functions hold the layer,
 * and external link callbacks also hold schema items, so neither may be called after the layer is
 * gone. The panel ad stands apart from the layout: it is made and shown on entering and removed on
 * destruction.
 */
#include "pages/ParentsControlV2.h"

#include <climits>

#include "common/ads/QvAd.h"
#include "cocos2d.h"
#include "data/DataController.h"
#include "dom/DomUtils.h"
#include "pages/ParentsPageLayout.h"
#include "schema/PageSchemas.h"
#include "services/AppManager.h"
#include "services/ConfigurationBase.h"
#include "services/Constants.h"
#include "services/Navigator.h"
#include "services/DeviceInfoBase.h"
#include "services/ProtocolHandler.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

using ParentsPageLayout::centreAt;
using ParentsPageLayout::moveBy;

namespace {

const char* const kBackground = "common/chrome/parents_section/parents_background.png";

}  // namespace

const std::string ParentsControlV2::AdId = "QVAdId_ParentsControl_Panel";
const std::string ParentsControlV2::PageFileTemplate = "json/parents/parentscorner_V2_{0}.json";

// The width 357 is PanelWidth - RightTrailWidth (420 - 63), split 30 to 70 between the name and
// the figures. The casts cut 107.1 to 107 and 249.9 to 249, so the two add up to 356. The schema
// is read here because buildLayout needs it.
ParentsControlV2::ParentsControlV2()
    : nameColumnWidth(static_cast<int>(357 * 0.3)), statsWidth(static_cast<int>(357 * (1 - 0.3))) {
    schema = loadSchema();
}

ParentsControlV2::~ParentsControlV2() {
    disposeAdPanel();
    delete schema;
}

// Takes the new layer through three steps in order: the base initialisation, then the children,
// then autorelease. A failed initialisation can use plain delete because the pool does not hold
// the layer yet.
ParentsControlV2* ParentsControlV2::create() {
    auto* layer = new ParentsControlV2();
    if (!layer->initWithColor(cocos2d::Color4B(0, 0, 0, 214))) {
        delete layer;
        return nullptr;
    }
    layer->buildLayout();
    layer->autorelease();
    return layer;
}

Schema::ParentsControlSchema* ParentsControlV2::loadSchema() {
    const std::string platform = Services::AppManager::get()->getDeviceInfo()->getPlatformName();
    // The platform name replaces {0} in the path, so each platform reads its own page file.
    Services::Query query(Common::Utilities::format(PageFileTemplate, platform), &ParentsControl::parseJson);
    // The result comes back as an untyped pointer, so the cast below holds only as long as
    // parseJson produces a ParentsControlSchema.
    void* parsed = Services::DataController::getInstance()->Request(&query, &ParentsControl::parseJson);
    if (!parsed) cocos2d::log("ParentsControlV2::loadSchema: no parents' corner page for \"%s\"", query.uri.c_str());
    return static_cast<Schema::ParentsControlSchema*>(parsed);
}

// Returns a reference into the schema, or to one shared empty list, so callers can loop without a
// check. The reference must not be used after the schema is deleted.
const std::vector<Schema::ParentsControlItemSchema*>& ParentsControlV2::sectionItems(const std::string& name) {
    static const std::vector<Schema::ParentsControlItemSchema*> none;
    if (Schema::ParentsControlSectionSchema* section = ParentsControl::getSection(schema, name)) return section->items;
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // section however often it is asked for.
    if (_reportedSections.insert(name).second)
        cocos2d::log("ParentsControlV2: the page file has no section \"%s\"", name.c_str());
    return none;
}

// Runs again when the layer is re-entered; createAdPanel then keeps an ad that already exists, and
// the ad is just shown again.
void ParentsControlV2::onEnter() {
    ParentsControl::onEnter();
    createAdPanel();
    showAdPanel();
}

// The order matters: the trail comes first because its width decides the tab width, and the tab
// widget is built before its header strip is asked for to hold the links.
bool ParentsControlV2::buildLayout() {
    auto* director = cocos2d::Director::getInstance();
    const cocos2d::Size visible = director->getVisibleSize();
    const cocos2d::Vec2 origin = director->getVisibleOrigin();

    div* root = div::create(visible);
    if (auto* background = cocos2d::Sprite::create(kBackground))
        root->addChildInCenter(background);
    else
        cocos2d::log("ParentsControlV2::buildLayout: background picture \"%s\" is missing", kBackground);

    div* panel = div::create(cocos2d::Size(PanelWidth, PanelHeight));
    div* trail = createRightTrail();
    // The trail has a fixed width, so this is 420 - 63 = 357 whatever switches it holds.
    const cocos2d::Size tabSize(PanelWidth - trail->getContentSize().width, PanelHeight);

    std::vector<TabWidgetItem*> tabs = createMainTabs();
    if (tabs.empty()) {
        cocos2d::log("ParentsControlV2::buildLayout: no main tab to show; the page has no tab widget");
    } else {
        tabWidget = QvTabWidget::create(static_cast<int>(tabSize.width), static_cast<int>(tabSize.height));
        tabWidget->setItems(tabs);
        // These measures, like tabWidget itself, are set before build() so that tab content made
        // from then on can read them.
        tableWidth = static_cast<int>(tabSize.width);
        tabHeight = static_cast<int>(tabSize.height);
        tabWidget->build();
    }

    // The root spans the visible rectangle, so its own coordinates start at the visible origin.
    root->addChildInCenter(panel);
    // Centred across the screen but resting on the bottom edge: a centre at y = 160 makes the 320
    // high panel span 0 to 320.
    centreAt(panel, cocos2d::Vec2(visible.width / 2, PanelHeight / 2.0f));

    div* holder = div::create(tabSize);
    if (tabWidget) holder->addChildInCenter(tabWidget);
    panel->addChildToLeft(holder);
    centreAt(holder, cocos2d::Vec2(tabSize.width / 2, PanelHeight / 2.0f));

    panel->addChildToBottonRight(trail);

    if (tabWidget) {
        div* links = createExternalLinks();
        tabWidget->getHeaderStrip()->addChildToLeft(links);
        moveBy(links, 5, 0);
    }

    div* home = createHomeButton();
    root->addChild(home, 10);
    // Half the button's width is added so that its left edge, not its centre, stands 20 points
    // from the side.
    centreAt(home, cocos2d::Vec2(20 + home->getContentSize().width / 2, 30));

    addChild(root);
    root->setPosition(origin);
    setContentSize(visible);
    setPosition(cocos2d::Vec2::ZERO);
    return true;
}

// The switches are made before the trail because the trail's height is their sum. One gap is
// counted per switch, not one fewer: two switches 30 high give 60 + 2 * 2 = 64.
div* ParentsControlV2::createRightTrail() {
    std::vector<div*> nodes;
    float total = 0;
    for (const Schema::ParentsControlItemSchema* item : sectionItems("right_trail_items")) {
        div* node = createRightTrailItem(item->name);
        total += node->getContentSize().height;
        nodes.push_back(node);
    }
    total += RightTrailGap * static_cast<float>(nodes.size());
    div* trail = div::create(cocos2d::Size(RightTrailWidth, total));
    Common::DomUtils::setSelector(trail, "parentsRightTrail");
    trail->setItemMargin(0, RightTrailGap);
    // The switches stand in a column from the top, centred in the trail.
    for (div* node : nodes) trail->addChildToTop(node);
    return trail;
}

div* ParentsControlV2::createRightTrailItem(const std::string& name) {
    cocos2d::Node* button = nullptr;
    if (name == "sound")
        button = Common::Utilities::createSoundButtonCore();
    else if (name == "music")
        button = Common::Utilities::createMusicButtonCore();
    else
        cocos2d::log("ParentsControlV2::createRightTrailItem: no switch named \"%s\"; its place stays empty",
                     name.c_str());
    // An unknown name or a failed button gives an empty div instead of null, since
    // createRightTrail reads the size of what it gets without a check.
    if (!button) return div::create();
    div* wrapper = div::create(button->getBoundingBox().size);
    Common::DomUtils::setSelector(wrapper, "parentsSwitch_" + name);
    wrapper->addChildInCenter(button);
    return wrapper;
}

// Runs before the tab widget exists, so it only describes the tabs. A tab the configuration turns
// off is left out entirely and takes no place in the row.
std::vector<TabWidgetItem*> ParentsControlV2::createMainTabs() {
    Common::ConfigurationBase* config = Services::AppManager::get()->getConfigInstance();
    std::vector<TabWidgetItem*> tabs;
    for (const Schema::ParentsControlItemSchema* entry : sectionItems("main_tabs")) {
        if (entry->name == "moreapps" && !config->hasMoreApps()) continue;
        if (entry->name == "child_progress" && !config->hasChildProgress()) continue;
        auto* tab = new TabWidgetItem();
        tab->image = entry->image;
        tab->selectedImage = entry->selectedImage;
        tab->index = 0;
        tab->uri = entry->uri;
        // The page is made when the function is called, not here: createMoreAppsPage takes its
        // width from tabWidget, which is still null at this point.
        if (entry->name == "child_progress")
            tab->content = [this]() { return createChildProgressPage(); };
        else if (entry->name == "moreapps")
            tab->content = [this]() { return createMoreAppsPage(); };
        tabs.push_back(tab);
    }
    return tabs;
}

// Collects the links first because the bar is as wide as all of them together. Its height is that
// of the last link shown, so links 30 and 40 wide give a bar 70 wide and as high as the second.
div* ParentsControlV2::createExternalLinks() {
    div* bar = div::create();
    std::vector<div*> links;
    float totalWidth = 0, lastHeight = 0;
    for (const Schema::ParentsControlItemSchema* item : sectionItems("external_links")) {
        auto* picture = cocos2d::Sprite::create(item->image);
        if (!picture) {
            cocos2d::log("ParentsControlV2::createExternalLinks: picture \"%s\" of link \"%s\" is missing",
                         item->image.c_str(), item->name.c_str());
            // A link without a picture is dropped before its width is added, so it leaves no gap
            // in the bar.
            continue;
        }
        div* link = div::create(picture->getBoundingBox().size);
        Common::DomUtils::setSelector(link, "parentsExternalLink_" + item->name);
        link->addChildInCenter(picture);
        link->setDivTouchEffect(0);
        // The item is held by pointer, not copied; it stays valid because the schema lives until
        // the layer's destructor.
        link->onClick([this, item]() { onExternalLinkClicked(item); });
        totalWidth += link->getContentSize().width;
        lastHeight = link->getContentSize().height;
        links.push_back(link);
    }
    bar->setContentSize(cocos2d::Size(totalWidth, lastHeight));
    for (div* link : links) bar->addChildToLeft(link);
    return bar;
}

void ParentsControlV2::onExternalLinkClicked(const Schema::ParentsControlItemSchema* item) {
    if (item && item->name == "rateus") Common::ProtocolHandler::getInstance()->execute(item->uri);
}

// Works with either picture missing, as the size comes from the backing or else from the icon.
// With both missing the button is still returned, with nothing to see on it.
div* ParentsControlV2::createHomeButton() {
    div* button = div::create();
    Common::DomUtils::setSelector(button, "parentsHomeButton");
    auto* backing = cocos2d::Sprite::create(Common::AssetStore::Image_Common_MusicSoundBackground);
    auto* icon = cocos2d::Sprite::create(Common::AssetStore::Image_Common_Button_QuizHome);
    if (backing) {
        // The backing is invisible but still gives the button its size, which can be larger than
        // the icon drawn on it.
        backing->setOpacity(0);
        button->setContentSize(backing->getBoundingBox().size);
        button->addChildInCenter(backing);
    }
    if (icon) {
        // Scaled before it is measured, because the bounding box includes the scale: an icon 40
        // wide makes a button 44 wide when there is no backing.
        icon->setScale(1.1f);
        if (!backing) button->setContentSize(icon->getBoundingBox().size);
        button->addChildInCenter(icon);
    }
    if (!backing || !icon) cocos2d::log("ParentsControlV2::createHomeButton: home button picture missing");
    button->setDivTouchEffect(0);
    button->onClick([]() { Services::Navigator::navigateToHome(); });
    return button;
}

// Does nothing when an ad is already there or the configuration has no support for it. In the
// second case adPanel stays null, which showAdPanel and disposeAdPanel both check for.
void ParentsControlV2::createAdPanel() {
    if (adPanel || !Services::AppManager::get()->getConfigInstance()->hasPlatformPanelAdSupport()) return;
    adPanel = Common::QvAd::create(AdId);
    // The highest possible z order keeps the ad above the root and everything in it.
    if (adPanel) addChild(adPanel, INT_MAX);
}

void ParentsControlV2::showAdPanel() {
    if (adPanel) adPanel->show();
}

void ParentsControlV2::disposeAdPanel() {
    if (!adPanel) return;
    adPanel->hide();
    removeChild(adPanel, true);
    // Cleared because removal can free the ad; a null pointer makes a second call harmless and
    // lets createAdPanel make a new one.
    adPanel = nullptr;
}

}  // namespace Controls
}  // namespace QvApp
