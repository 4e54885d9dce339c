#pragma once

#include <list>
#include <vector>

#include "common/base/BaseLayer.h"
#include "extensions/GUI/CCScrollView/CCTableView.h"
#include "framework/QuizManager.h"

namespace cocos2d {
class Sprite;
}

namespace QvApp {
namespace Quiz {

// The older sticker page: one card per sticker set side by side in a horizontally scrolling table.
// Each card shows the set's caption and all its stickers, the earned ones first with their picture,
// the others behind a lock. Render thread only.
class StickerCategoryTableViewLayer : public Common::BaseLayer,
                                      public cocos2d::extension::TableViewDataSource,
                                      public cocos2d::extension::TableViewDelegate {
public:
    static constexpr int LayerTag = 10006;
    static constexpr int LockTag = 10004;
    static constexpr int CategoryPageEvent = 1101;
    static const char* const StickerDataKey;  // "StickerSchema": the StickerItem of a tile
    static constexpr int GridColumns = 7;
    static constexpr int GridRows = 5;

    CREATE_FUNC(StickerCategoryTableViewLayer);
    bool init() override;

    // Builds the page (background, top bar with the home button, the table of the quiz manager's
    // sticker sets) and adds the layer to the parent with tag LayerTag.
    void showInParent(cocos2d::Node* parent);
    // Shows the sets in a new table filling the visible area. The layer keeps its own copy.
    void createTable(const std::vector<StickerCategory>& list);

    // The card of one set, sized from the outer box: the caption above a 7-column grid of tiles.
    cocos2d::Sprite* createCategoryContent(const StickerCategory& category, cocos2d::Sprite* outerBox);
    // The set's tiles, earned first, each carrying its StickerItem under StickerDataKey.
    std::vector<cocos2d::Sprite*> createStickerSprites(const StickerCategory& category);
    // The side of a grid tile for an outer box of content height h.
    static int tileSize(float outerBoxHeight);
    // The inner-box colour of the card at that index (cyan, pink, cyan, and so on).
    static const std::string& innerBoxTint(long index);

    const std::vector<StickerCategory>* getCategories() const { return categories; }
    cocos2d::extension::TableView* getTable() const { return _table; }

    // Touches go to the table and the buttons; the layer itself takes none.
    void addTouchEventListener() override {}

    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView* table, ssize_t idx) override;
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(cocos2d::extension::TableView* table) override;
    void tableCellTouched(cocos2d::extension::TableView* table, cocos2d::extension::TableViewCell* cell) override;

protected:
    StickerCategoryTableViewLayer() = default;

private:
    const std::vector<StickerCategory>* categories = nullptr;
    // Every list shown; tiles point at their items, so a list lives as long as the layer.
    std::list<std::vector<StickerCategory>> _lists;
    cocos2d::extension::TableView* _table = nullptr;
};

}  // namespace Quiz
}  // namespace QvApp
