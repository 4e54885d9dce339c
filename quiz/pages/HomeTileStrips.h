#pragma once

#include "pages/HomeTilesListViewBlock.h"

namespace QvApp {
namespace Page {

// The values that set one themed tile strip apart from the others.
struct TileStripTheme {
    float tileWidth;  // nominal tile width counted into the running width
    float listHeight;
    float itemsMargin;
    float lowered;          // how far the list sits below the strip's origin (negative: above)
    bool showsPromotions;   // items that are not quiz tiles become promotion tiles (when enabled)
    int containerZ;         // local z of the list's container in the strip
    bool zeroStartsBefore;  // a remembered scroll percent of exactly 0 opens at -15 percent
};

// The themed strips of the home page: the quizzes of one cluster as a scrolling row of tiles
// dressed as a vehicle or a scene. They share the base strip's scroll memory, promotion tiles and
// rating prompt; each builds its own list in render (the base's list stays unused) and restores
// the remembered scroll position in onEnter.
//
// render(items): items is the Schema::TileDataSchema common hands to strips; its flat tile list is
// shown (groups are not). Created by the quiz factory with `new` (no init).

#define CURIOLA_THEMED_TILE_STRIP(Name)                                                      \
    class Name : public HomeTilesListViewBlock {                                             \
    public:                                                                                  \
        static const TileStripTheme Theme;                                                   \
        Name();                                                                              \
        cocos2d::Node* render(void* items) override;                                         \
        void onEnter() override;                                                             \
        cocos2d::ui::ListView* getListView() const { return listView; }                      \
                                                                                             \
    protected:                                                                               \
        cocos2d::ui::ListView* scrollList() const override { return listView; }              \
        cocos2d::ui::Widget* createTile(Schema::SmallTileTemplateV2Schema* tile, int index); \
        void* items = nullptr;                                                               \
        cocos2d::ui::ListView* listView = nullptr;                                           \
    }

// A submarine: bow with sonar ping and periscope, hull sections with portholes, stern with propeller.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV2);
// A train: engine front, carriages, last carriage with a blinking ping.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV3);
// Crayons: a green ping before the tiles and a swinging crayon under the row.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV4);
// Large category tiles after a green ping; no stars.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV5);
// A steam train on a track whose wheels turn while the row scrolls; no titles, no stars.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV6);
// Trolleys hanging from a wire, orange and yellow in turn.
CURIOLA_THEMED_TILE_STRIP(HomeTilesListViewBlockV7);

#undef CURIOLA_THEMED_TILE_STRIP

}  // namespace Page
}  // namespace QvApp
