#pragma once

#include <string>
#include <vector>

#include "cocos2d.h"
#include "page/PageFramework.h"

namespace QvApp {
namespace Schema {
class SmallTileTemplateV2Schema;
}
namespace Controls {
class QvButton;
}

namespace Page {

// Sizes of the home tile list, on a skill-based home page or a plain one.
struct TileListLayout {
    float sideMargin;  // each side of the list
    float listHeight;
    float itemsMargin;       // space between items
    float tileWidth;         // nominal tile width counted into the running width
    float groupedTileWidth;  // the same inside skill groups
    std::string shadow;      // picture name under common/chrome/app/
    cocos2d::Vec2 shadowOffset;
    float captionWidth;
};

// The home page's strip of quiz tiles: a horizontally scrolling list made from the tile data that
// common's page machinery hands to render (a flat list of tiles, else skill groups of tiles). Each
// tile is a button that opens its app-protocol URI. The list's horizontal scroll position, taken
// when a tile is chosen, is kept in AppManager::homeListScrollPercent and restored on every entry,
// so the child comes back to where they left.
//
// Created by the quiz factory with `new` (no init): render initialises it.
class HomeTilesListViewBlock : public Controls::ViewBlock {
public:
    static constexpr const char* QuizTileTemplate = "smallTileTemplateV2";

    HomeTilesListViewBlock();
    ~HomeTilesListViewBlock() override;

    static TileListLayout tileListLayout(bool skillBased);

    // data: the strip's Schema::TileDataSchema (null gives an empty list). Returns this block.
    cocos2d::Node* render(void* data) override;
    void onEnter() override;

    cocos2d::Node* renderTiles(void* data);
    // One quiz tile; index is its place in the flat list, -1 inside a group.
    cocos2d::ui::Layout* createTile(Schema::SmallTileTemplateV2Schema* tile, float width, int index);
    // The picture with, outside the English market, the title laid over it.
    cocos2d::ui::ImageView* createTileImage(std::string image, std::string title);
    // A tile advertising another app (uri "...?appId=..&tileId=.."), scaled to `height`.
    cocos2d::ui::Layout* createPromotionTile(Schema::SmallTileTemplateV2Schema* tile, int width, int height);
    cocos2d::ui::Layout* createSkillBox(std::vector<cocos2d::Node*> tiles, std::string skill);
    void showAppRater();
    // Keeps the list's scroll percent when a tile has been chosen (ON_SELECTED_ITEM_END).
    void onListViewEvent(cocos2d::Ref* sender, cocos2d::ui::ListView::EventType type);

    cocos2d::ui::ListView* getTileListView() const { return tileListView; }
    void visit(cocos2d::Renderer* renderer, const cocos2d::Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    // The list whose position a chosen tile records (the strips of other themes keep their own).
    virtual cocos2d::ui::ListView* scrollList() const { return tileListView; }
    // The tile button: the picture, the tile record as node data "SmallTileTemplateV2Schema", and a
    // tap that records the scroll position and then opens the tile's URI.
    Controls::QvButton* createTileButton(Schema::SmallTileTemplateV2Schema* tile);
    // Initialises the block's colour layer, fully transparent.
    void initTransparent();
    // Tile pictures are decoded while their tile lies within a view's width of the strip's view and
    // dropped beyond two: a strip of a hundred tiles holds two or three screenfuls of pictures.
    void placeTilePictures();

    cocos2d::ui::ListView* tileListView = nullptr;
    void* tileData = nullptr;

private:
    std::vector<Controls::QvButton*> _deferredTiles;  // children of the strip, not retained here
    bool _tilesLaidOut = false;
    bool _tilePicturesPlaced = false;
    cocos2d::Vec2 _placedAt;
};

}  // namespace Page
}  // namespace QvApp
