#pragma once

#include <string>

#include "math/Vec2.h"

namespace QvApp {
namespace Quiz {

// Where a theme puts its three unlit stars in the star row.
enum class StarPlacement {
    Row,     // side by side, each anchored at its corner (the plain look)
    Offsets, // side by side around each star's centre, moved by starOffsets and turned by starTurns
    Column,  // stacked at a fixed x, starOffsets[i].y from the row's middle
};

// What a lit star does after it pops in.
enum class LitStarEffect {
    None,
    Spin,       // lit and unlit star turn forever
    Halloween,  // the lit star plays the Halloween star animation; the unlit one goes
    HideUnlit,  // the unlit star goes
};

// One scoreboard theme ("scoreboard_<n>"): the pictures it adds, its text settings, how its stars
// sit and light up, and its mascot animation. Themes not in the table have the plain look.
struct ScoreboardTheme {
    const char* name = nullptr;
    // ---- pieces and text ----
    const char* banner = nullptr;
    cocos2d::Vec2 bannerAt;
    const char* mainImage = "common/chrome/buttons/thumb_button.png";
    cocos2d::Vec2 mainAt;
    bool mainIsThumb = true;
    const char* mascot = nullptr;
    cocos2d::Vec2 mascotAt;
    bool mascotFlipped = false;
    bool mascotAtVisibleLeft = false;  // x is visible origin x - 200
    const char* homeButton = nullptr;  // the button themes: a home and a next button
    cocos2d::Vec2 homeAt;
    float fontSize = 16;
    float gap = 5;
    const char* colour = "f4ae1a";
    bool boldPraise = false;  // the bold text face instead of the title face
    bool showsPraise = true;
    // ---- decorations ----
    const char* hangingLights = nullptr;  // frame pattern ("{0}" = 1, 2)
    cocos2d::Vec2 hangingLightsAt;
    bool candyBursts = false;  // a lit star bursts into candies instead of the plain sparkle
    // ---- stars ----
    StarPlacement stars = StarPlacement::Row;
    cocos2d::Vec2 starOffsets[3];
    float starTurns[3] = {0, 0, 0};
    LitStarEffect litStars = LitStarEffect::None;
    // ---- mascot animation once the board takes taps ----
    const char* mascotFrames = nullptr;  // frame pattern; null: the plain look's pulsing thumb
    bool mascotFramesOnMain = false;     // animates the main picture instead of the mascot
    float mascotDelay = 0.6f;
    bool mascotJumps = false;
    bool stillMascot = false;  // no animation at all

    bool isButtonTheme() const { return homeButton != nullptr; }
    bool placesOwnStars() const { return stars != StarPlacement::Row; }
};

// The theme of that name; the plain look for a name not in the table.
const ScoreboardTheme& scoreboardTheme(const std::string& name);

}  // namespace Quiz
}  // namespace QvApp
