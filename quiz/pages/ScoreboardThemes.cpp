/*
 * Holds the fixed table of scoreboard looks and finds one by name. Each entry starts from the
 * defaults of ScoreboardTheme and sets only what differs, so changing a default in the struct also
 * changes the entries that leave it alone. The table is built on the first lookup and stays
 * unchanged afterwards, and a lookup hands out a reference into it. An unknown name gets a
 * default-constructed theme, so a caller has no failure to handle.
 */
#include "pages/ScoreboardThemes.h"

#include <vector>

using cocos2d::Vec2;

namespace QvApp {
namespace Quiz {

namespace {

// The name and picture fields are plain pointers to string literals, which live as long as the
// program, so copying t into the vector is enough; a path built in a temporary string would
// dangle. Each block makes a new t, so no setting carries over from one theme to the next.
std::vector<ScoreboardTheme> makeThemes() {
    std::vector<ScoreboardTheme> themes;
    {
        ScoreboardTheme t;
        t.name = "scoreboard_2";
        t.banner = "common/chrome/scoreboard_2/text_background.png", t.bannerAt = Vec2(0, 12);
        t.mainImage = "common/chrome/scoreboard_2/green_monster_1.png", t.mainAt = Vec2(0, -40), t.mainIsThumb = false;
        t.fontSize = 22, t.gap = 51, t.colour = "ffffff", t.boldPraise = true;
        t.stars = StarPlacement::Offsets;
        t.starOffsets[0] = Vec2(15, -22), t.starOffsets[1] = Vec2(0, 0), t.starOffsets[2] = Vec2(-15, -22);
        // The middle turn keeps its default of 0, so only the two outer stars tilt, by the same
        // angle in opposite directions.
        t.starTurns[0] = 24.0f, t.starTurns[2] = -24.0f;
        // This theme has no separate mascot picture, so the frames play on the main picture, which
        // already shows frame 1 of the same pattern.
        t.mascotFrames = "common/chrome/scoreboard_2/green_monster_{0}.png", t.mascotFramesOnMain = true;
        t.mascotDelay = 0.25f;
        themes.push_back(t);
    }
    // Both themes share the banner and text settings; the flag picks what differs. The name is
    // compared as a std::string because == on two char pointers would compare addresses.
    for (const char* name : {"scoreboard_3", "scoreboard_5"}) {
        const bool halloween = std::string(name) == "scoreboard_5";
        ScoreboardTheme t;
        t.name = name;
        t.banner = "common/chrome/scoreboard_3/compliment_banner.png", t.bannerAt = Vec2(0, 90);
        t.mainImage = halloween ? "common/theme/halloween/ping_1.png" : "common/chrome/scoreboard_3/scoreboard_ping_1.png";
        t.mainAt = Vec2(0, 0), t.mainIsThumb = false;
        t.fontSize = 22, t.gap = -10, t.colour = "ffffff", t.boldPraise = true;
        if (halloween) {
            // The star placement stays at the default Row here, and mascotFrames stays null. Null
            // frames alone would mean the pulsing thumb, so stillMascot is needed to keep the
            // picture at rest.
            t.litStars = LitStarEffect::Halloween;
            t.stillMascot = true;
        } else {
            t.stars = StarPlacement::Offsets;
            t.starOffsets[0] = Vec2(15, -1), t.starOffsets[1] = Vec2(0, 10), t.starOffsets[2] = Vec2(-15, -1);
            t.mascotFrames = "common/chrome/scoreboard_3/scoreboard_ping_{0}.png", t.mascotFramesOnMain = true;
            t.mascotDelay = 0.25f;
        }
        themes.push_back(t);
    }
    {
        ScoreboardTheme t;
        t.name = "scoreboard_4";
        t.banner = "common/chrome/scoreboard_4/compliment_banner.png", t.bannerAt = Vec2(0, 70);
        t.mainImage = "common/chrome/scoreboard_4/next_button.png", t.mainAt = Vec2(30, -70), t.mainIsThumb = false;
        t.mascot = "common/chrome/scoreboard_4/girl_1.png", t.mascotAt = Vec2(-45, 80);
        t.homeButton = "common/chrome/scoreboard_4/home_button.png", t.homeAt = Vec2(-30, -70);
        t.fontSize = 22, t.gap = 107, t.colour = "ffffff", t.boldPraise = true;
        t.stars = StarPlacement::Column;
        // A column uses only the y values: -110, -50 and 10 put the stars 60 apart, the first one
        // lowest.
        t.starOffsets[0] = Vec2(0, -110), t.starOffsets[1] = Vec2(0, -50), t.starOffsets[2] = Vec2(0, 10);
        t.litStars = LitStarEffect::Spin;
        t.mascotFrames = "common/chrome/scoreboard_4/girl_{0}.png", t.mascotJumps = true;
        themes.push_back(t);
    }
    {
        ScoreboardTheme t;
        t.name = "scoreboard_6";
        t.banner = "common/theme/christmas/compliment_banner.png", t.bannerAt = Vec2(0, 70);
        t.mainImage = "common/theme/christmas/next_button.png", t.mainAt = Vec2(30, -70), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/girl_1.png", t.mascotAt = Vec2(-49, 90);
        t.homeButton = "common/theme/christmas/home_button.png", t.homeAt = Vec2(-30, -70);
        t.fontSize = 22, t.gap = 116, t.colour = "ffffff", t.boldPraise = true;
        t.hangingLights = "common/theme/christmas/hanging_lights_1_{0}.png", t.hangingLightsAt = Vec2(104, 104);
        t.candyBursts = true;
        t.stars = StarPlacement::Column;
        t.starOffsets[0] = Vec2(0, -110), t.starOffsets[1] = Vec2(0, -50), t.starOffsets[2] = Vec2(0, 10);
        t.litStars = LitStarEffect::HideUnlit;
        t.mascotFrames = "common/theme/christmas/girl_{0}.png", t.mascotJumps = true;
        themes.push_back(t);
    }
    {
        ScoreboardTheme t;
        t.name = "scoreboard_7";
        // The banner stays null and showsPraise is switched off below, so this look has neither a
        // banner nor a praise text.
        t.mainImage = "common/theme/christmas/next_button.png", t.mainAt = Vec2(30, 15), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/reindeer_1_1.png", t.mascotAtVisibleLeft = true, t.mascotAt = Vec2(0, 20);
        t.mascotFlipped = true;
        t.homeButton = "common/theme/christmas/home_button.png", t.homeAt = Vec2(-30, 15);
        t.fontSize = 22, t.gap = 116, t.colour = "ffffff", t.showsPraise = false;
        t.hangingLights = "common/theme/christmas/hanging_lights_2_{0}.png", t.hangingLightsAt = Vec2(304, 104);
        t.stars = StarPlacement::Offsets;
        t.starOffsets[0] = Vec2(15, -11), t.starOffsets[1] = Vec2(0, 0), t.starOffsets[2] = Vec2(-15, -11);
        t.mascotFrames = "common/theme/christmas/reindeer_1_{0}.png";
        themes.push_back(t);
    }
    {
        ScoreboardTheme t;
        t.name = "scoreboard_8";
        t.mainImage = "common/theme/christmas/next_button_1.png", t.mainAt = Vec2(140, -60), t.mainIsThumb = false;
        t.mascot = "common/theme/christmas/reindeer_2_1.png", t.mascotAt = Vec2(200, 110), t.mascotFlipped = true;
        t.homeButton = "common/theme/christmas/home_button_1.png", t.homeAt = Vec2(-140, -60);
        t.fontSize = 21, t.gap = 160, t.colour = "ffffff", t.boldPraise = true;
        t.candyBursts = true;
        t.stars = StarPlacement::Offsets;
        // Equal y values keep the three stars level, and -15, 0 and 15 move the outer two in the
        // opposite x directions to the other Offsets themes.
        t.starOffsets[0] = Vec2(-15, -105), t.starOffsets[1] = Vec2(0, -105), t.starOffsets[2] = Vec2(15, -105);
        t.litStars = LitStarEffect::HideUnlit;
        t.mascotFrames = "common/theme/christmas/reindeer_2_{0}.png";
        themes.push_back(t);
    }
    return themes;
}

}  // namespace

const ScoreboardTheme& scoreboardTheme(const std::string& name) {
    // Built once, on the first call. Nothing may be added to the vector later, because callers
    // hold references to its elements.
    static const std::vector<ScoreboardTheme> themes = makeThemes();
    // Kept out of the table because its name is null, and comparing a std::string with a null
    // pointer is undefined.
    static const ScoreboardTheme plain;
    for (const ScoreboardTheme& t : themes) {
        if (name == t.name) return t;
    }
    return plain;
}

}  // namespace Quiz
}  // namespace QvApp
