// The more-apps tab of the parents' corner: a grid of app tiles, each with a download button, and a
// panel of social buttons below it. Every button sends its item's URI through the protocol router,
// so where it leads is the page file's business.

#include "cocos2d.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "pages/ParentsControlV2.h"
#include "pages/ParentsPageLayout.h"
#include "resources/ResourceLoader.h"
#include "schema/PageSchemas.h"
#include "services/ProtocolHandler.h"
#include "ui/UILayout.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

using ParentsPageLayout::centreAt;
using ParentsPageLayout::moveBy;

namespace {

// Must stay in step with the left, centre and right branches in createMoreAppsGrid: with more
// columns, every tile after the second would go to the right.
const int kColumns = 3;
const float kRowHeight = 120;
// Height the grid gets on top of its rows. The lower half of it is painted over with the page
// colour by the strip in createMoreAppsGrid.
const float kGridExtraHeight = 20;
// Total width taken off a row, not the amount per side.
const float kRowInset = 50;
const char* const kGridColor = "B2FFFF";
const char* const kPageColor = "7cffff";
const char* const kDownloadButton = "common/chrome/parents_section/parents_button_download.png";
const char* const kFacebookButton = "common/chrome/parents_section/parents_button_facebook.png";
const char* const kShareButton = "common/chrome/parents_section/parents_button_facebook_share.png";
const float kSocialRowHeight = 45;
const float kSocialLastRowHeight = 40;
const float kSocialGap = 18;
// Taken off the page's height in createMoreAppsPage, which makes the page 15 points shorter than
// the grid and the social panel together.
const float kOverlap = 15;
// Keeps a tile's layout when its icon picture is missing.
const cocos2d::Size kMissingIconSize(50, 50);

// The opacity is set explicitly so that the colour is drawn solid whatever opacity a new div
// starts with.
div* colouredDiv(const cocos2d::Size& size, const char* hex) {
    div* box = div::create(size);
    box->setColor(Common::Utilities::parseHexColor(hex));
    box->setOpacity(255);
    return box;
}

// The size of a picture that is not shown; zero (and one log line) when it is missing.
cocos2d::Size pictureSize(const char* path) {
    // The sprite is only measured and never gets a parent, so the autorelease pool frees it.
    if (auto* sprite = cocos2d::Sprite::create(path)) return sprite->getBoundingBox().size;
    cocos2d::log("ParentsControlV2::createSocialPanel: picture \"%s\" is missing", path);
    return cocos2d::Size::ZERO;
}

// An item without a URI still gets its button; the tap then ends here and the router is not
// called.
void sendUri(const std::string& uri) {
    if (uri.empty()) return;
    Common::ProtocolHandler::getInstance()->execute(uri);
}

}  // namespace

// Serves as the content function of the "moreapps" tab. Both parts are built first because the
// page takes its size from them: the width from the grid alone, the height from both.
cocos2d::ui::Layout* ParentsControlV2::createMoreAppsPage() {
    auto* page = cocos2d::ui::Layout::create();
    page->setBackGroundColorType(cocos2d::ui::Layout::BackGroundColorType::SOLID);
    page->setBackGroundColor(Common::Utilities::parseHexColor(kPageColor));
    page->setLayoutType(cocos2d::ui::Layout::Type::VERTICAL);
    cocos2d::ui::Layout* grid = createMoreAppsGrid();
    cocos2d::ui::Layout* panel = createSocialPanel();
    const cocos2d::Size gridSize = grid->getBoundingBox().size;
    const cocos2d::Size panelSize = panel->getBoundingBox().size;
    // The casts drop fractions so the page has a whole-number size. With four apps the grid is 2 *
    // 120 + 20 = 260 high and the panel 135, which gives 260 + 135 - 15 = 380.
    page->setContentSize(
        cocos2d::Size(static_cast<float>(static_cast<int>(gridSize.width)),
                      static_cast<float>(static_cast<int>(gridSize.height + panelSize.height - kOverlap))));
    page->addChild(grid);
    page->addChild(panel);
    return page;
}

// Fills the grid in page-file order, left to right and then down. With no apps there are no rows,
// and only the 20 points of extra height remain.
cocos2d::ui::Layout* ParentsControlV2::createMoreAppsGrid() {
    auto* layout = cocos2d::ui::Layout::create();
    layout->setLayoutType(cocos2d::ui::Layout::Type::VERTICAL);
    const std::vector<Schema::ParentsControlItemSchema*>& items = sectionItems("moreapps");
    const int n = static_cast<int>(items.size());
    // Rounds up so that a partly filled last row counts: 7 apps give 2 + 1 = 3 rows, 6 apps give
    // exactly 2.
    const int rows = n / kColumns + (n % kColumns != 0 ? 1 : 0);
    if (n == 0) cocos2d::log("ParentsControlV2::createMoreAppsGrid: no apps to show");

    // The width is known only once buildLayout has set tabWidget; without a tab widget it is 0,
    // and the rows would then get a negative width of -50.
    const float w = static_cast<float>(static_cast<int>(tabWidget ? tabWidget->getContentAreaSize().width : 0));
    div* grid = colouredDiv(cocos2d::Size(w, rows * kRowHeight + kGridExtraHeight), kGridColor);
    Common::DomUtils::setSelector(grid, "moreAppsGrid");
    layout->setContentSize(grid->getContentSize());

    for (int r = 0; r < rows; ++r) {
        div* row = div::create(cocos2d::Size(w - kRowInset, kRowHeight));
        for (int c = 0; c < kColumns; ++c) {
            // Row 1, column 2 is item 5. With 7 apps the last row starts at item 6 and stops at
            // index 7, so its centre and right places stay empty.
            const int i = r * kColumns + c;
            if (i >= n) break;
            div* tile = createMoreAppsTile(items[static_cast<std::size_t>(i)]);
            if (c == 0)
                row->addChildToLeft(tile);
            else if (c == 1)
                row->addChildInCenter(tile);
            else
                row->addChildToRight(tile);
        }
        grid->addChildToTop(row);
    }
    // Covers the bottom 10 points of the grid with the page colour, so the grid's own colour
    // appears to end above them.
    div* strip = colouredDiv(cocos2d::Size(w, kGridExtraHeight / 2), kPageColor);
    grid->addChildToBottom(strip);

    centreAt(grid, cocos2d::Vec2(layout->getContentSize().width / 2, layout->getContentSize().height / 2));
    layout->addChild(grid);
    return layout;
}

div* ParentsControlV2::createMoreAppsTile(const Schema::ParentsControlItemSchema* item) {
    div* tile = div::create();
    cocos2d::Node* icon = cocos2d::Sprite::create(item->image);
    if (!icon) {
        cocos2d::log("ParentsControlV2::createMoreAppsTile: icon \"%s\" of app \"%s\" is missing", item->image.c_str(),
                     item->name.c_str());
        icon = cocos2d::Node::create();
        icon->setContentSize(kMissingIconSize);
    }
    const cocos2d::Size iconSize = icon->getBoundingBox().size;
    // The extra height makes room under the icon for the button. A 50 by 50 icon gives a tile of
    // 60 by 65, with the icon centred at y = 65 - 25 = 40 and the button at 65 * 0.22 = 14.3.
    tile->setContentSize(cocos2d::Size(iconSize.width * 1.2f, iconSize.height * 1.3f));
    const cocos2d::Size tileSize = tile->getContentSize();
    tile->addChild(icon);
    centreAt(icon, cocos2d::Vec2(tileSize.width / 2, tileSize.height - iconSize.height / 2));

    // Without the button picture the tile still shows its icon and caption, but nothing on it
    // reacts to a tap.
    if (auto* picture = cocos2d::Sprite::create(kDownloadButton)) {
        div* download = div::create(picture->getBoundingBox().size);
        Common::DomUtils::setSelector(download, "moreAppsDownload_" + item->name);
        download->addChildInCenter(picture);
        download->setDivTouchEffect(0);
        // The callback keeps its own copy of the URI, so it does not depend on the item, which
        // goes away with the schema.
        const std::string uri = item->uri;
        download->onClick([uri]() { sendUri(uri); });
        tile->addChild(download);
        centreAt(download, cocos2d::Vec2(tileSize.width / 2, tileSize.height * 0.22f));
    } else {
        cocos2d::log("ParentsControlV2::createMoreAppsTile: download button picture \"%s\" is missing",
                     kDownloadButton);
    }

    auto* texts = Common::ResourceLoader::getInstance();
    const std::string caption = texts->getLocString(item->captionId1) + " " + texts->getLocString(item->captionId2);
    if (cocos2d::Label* label = QvLabel::createTextLabel(caption, 9)) {
        label->setTextColor(cocos2d::Color4B(3, 155, 229, 255));
        tile->addChild(label);
        // The caption is centred on the tile's lower edge, so its lower half hangs below the
        // tile's own bounds.
        centreAt(label, cocos2d::Vec2(tileSize.width / 2, 0));
    }
    return tile;
}

// Sizes the rows before any link exists, using two sample button pictures, then deals the links
// out to the rows by their index.
cocos2d::ui::Layout* ParentsControlV2::createSocialPanel() {
    auto* layout = cocos2d::ui::Layout::create();
    layout->setLayoutType(cocos2d::ui::Layout::Type::VERTICAL);
    const std::vector<Schema::ParentsControlItemSchema*>& items = sectionItems("social");
    const float w = tabWidget ? tabWidget->getContentAreaSize().width : 0;

    // These sizes only set the row widths; the links show the pictures named in the page file.
    // Links wider than the samples would not fit the widths worked out here.
    const cocos2d::Size a = pictureSize(kFacebookButton);
    const cocos2d::Size b = pictureSize(kShareButton);

    div* row1 = div::create(cocos2d::Size(w, kSocialRowHeight));
    // Just wide enough for three buttons and the two gaps between them, so centring this box
    // centres the group. A button 40 wide gives 3 * 40 + 2 * 18 = 156. With the sample picture
    // missing, only the 36 points of the gaps are left.
    div* row1Inner = div::create(cocos2d::Size(3 * a.width + 2 * kSocialGap, kSocialRowHeight));
    row1Inner->setItemMargin(kSocialGap, 0);
    row1->addChildInCenter(row1Inner);
    div* row2 = div::create(cocos2d::Size(w, kSocialRowHeight));
    div* row2Inner = div::create(cocos2d::Size(2 * b.width + kSocialGap, kSocialRowHeight));
    row2Inner->setItemMargin(kSocialGap, 0);
    row2->addChildInCenter(row2Inner);
    div* row3 = div::create(cocos2d::Size(w, kSocialLastRowHeight));

    // Three full rows make 135, while the rows themselves take 45 + 45 + 40 = 130; the 5 points
    // left over are the room the sixth link is moved into.
    const float columnHeight = 3 * kSocialRowHeight;
    div* column = div::create(cocos2d::Size(w, columnHeight));
    column->addChildToTop(row1);
    column->addChildToTop(row2);
    column->addChildToTop(row3);
    layout->setContentSize(cocos2d::Size(w, columnHeight));
    layout->addChild(column);
    centreAt(column, cocos2d::Vec2(w / 2, columnHeight / 2));

    // Six places: three in the first row, two in the second, one in the third.
    for (std::size_t i = 0; i < items.size() && i < 6; ++i) {
        div* link = createLinkItem(items[i]);
        if (i < 3) {
            row1Inner->addChildToLeft(link);
        } else if (i < 5) {
            row2Inner->addChildToLeft(link);
        } else {
            row3->addChildToTop(link);
            moveBy(link, 0, -5);
        }
    }
    // The size is cast to int before the subtraction to match %d in the log call: eight links
    // report 2.
    if (items.size() > 6)
        cocos2d::log("ParentsControlV2::createSocialPanel: %d social links beyond the six places are not shown",
                     static_cast<int>(items.size()) - 6);
    return layout;
}

// Tries the picture first, then a text label with the title. An empty image name goes straight to
// the title without a log line, since it is not a missing file.
div* ParentsControlV2::createLinkItem(const Schema::ParentsControlItemSchema* item) {
    cocos2d::Node* face = nullptr;
    if (!item->image.empty()) {
        face = cocos2d::Sprite::create(item->image);
        if (!face)
            cocos2d::log(
                "ParentsControlV2::createLinkItem: picture \"%s\" of link \"%s\" is missing; showing its title",
                item->image.c_str(), item->name.c_str());
    }
    if (!face) {
        cocos2d::Label* label = QvLabel::createTextLabel(item->title, 10);
        if (label) label->setTextColor(cocos2d::Color4B(0, 131, 143, 255));
        face = label;
    }
    // With neither picture nor label the link is an empty div of zero size, so the caller can add
    // the result without a null check.
    div* link = div::create(face ? face->getBoundingBox().size : cocos2d::Size::ZERO);
    Common::DomUtils::setSelector(link, "parentsSocialLink_" + item->name);
    if (face) link->addChildInCenter(face);
    link->setDivTouchEffect(0);
    const std::string uri = item->uri;
    link->onClick([uri]() { sendUri(uri); });
    return link;
}

}  // namespace Controls
}  // namespace QvApp
