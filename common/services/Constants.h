#pragma once

#include <string>

namespace QvApp {
namespace Common {

// Page keys the factory knows pages by.
namespace PageName {
inline const std::string QuizPage = "QuizPage";
inline const std::string StickerBoard = "StickerBoard";
inline const std::string StoryPage = "StoryPage";
inline const std::string StickerBoardV2 = "StickerBoardV2";
}  // namespace PageName

// Keys of the maker's apps. Only Curiola's occurs in URIs and file names.
namespace RegisteredApps {
inline const std::string Curiola = "Curiola";
inline const std::string Tessary = "TessaryApp";
inline const std::string Playfold = "PlayfoldApp";
inline const std::string Brambleton = "BrambletonApp";
inline const std::string Pennywhirl = "PennywhirlApp";
inline const std::string Hollowquill = "HollowquillApp";
inline const std::string RadarUvar = "RadarUvarApp";
inline const std::string Corvane = "CorvaneApp";
inline const std::string Orlemay = "OrlemayApp";
inline const std::string Quillmere = "QuillmereApp";
inline const std::string Thistledown = "ThistledownApp";
inline const std::string Marrowby = "MarrowbyApp";
inline const std::string Fennick = "FennickApp";
inline const std::string Wrenhallow = "WrenhallowApp";
}  // namespace RegisteredApps

// Quality of the audio files shipped; the app ships one set ("Mid").
enum class AudioResourceDir { Low = 0, Mid = 1, High = 2 };

// App-wide events raised through GlobalEventHub.
enum class GlobalEvent {
    AppRated = 0,               // payload 0
    ShareOutcome = 2,           // 0 success, -1 failure
    ShareCompletion = 4,        // raised with every ShareOutcome
    InterstitialStatus = 8,     // int + text
    PaintingExportStarted = 12  // payload 0
};

// Chrome images every page may use (paths under the screen-class folder).
namespace AssetStore {
inline const std::string Image_Common_Button_QuizQsBar = "common/chrome/quiz/question_bar.png";
inline const std::string Image_Common_Button_Home = "common/chrome/buttons/home_button.png";
inline const std::string Image_Common_Button_QuizHome = "common/chrome/buttons/quiz_home_button.png";
inline const std::string Image_Common_MusicSoundBackground = "common/chrome/buttons/music_sound_background.png";
inline const std::string Image_Common_Sticker_Button2 = "common/chrome/buttons/sticker_button_2.png";
inline const std::string Image_Common_Parents_Button2 = "common/chrome/buttons/parents_button_2.png";
inline const std::string Image_Common_HomeBigPlay_Button = "common/chrome/buttons/play_button_big.png";
inline const std::string Image_Common_HomeBigPlay_Button2 = "common/chrome/buttons/play_button_big_2.png";
inline const std::string Image_Common_moreGames = "common/chrome/buttons/more_games_button_1.png";
inline const std::string Image_Common_firefly = "common/chrome/app/firefly.png";
inline const std::string Image_Common_Fwd = "common/chrome/buttons/fwd_button.png";
inline const std::string Image_Common_Bwd = "common/chrome/buttons/bwd_button.png";
inline const std::string Image_App_HomePage_logo = "app/common/homepage_logo.png";
// Not named by pages; used by common's own makers.
inline const std::string Image_Common_Button_Back = "common/chrome/buttons/back_button.png";
inline const std::string Image_Common_Button_Next = "common/chrome/buttons/next_button.png";
inline const std::string Image_Common_Sticker_Button = "common/chrome/buttons/sticker_button.png";
inline const std::string Image_Common_Parents_Button = "common/chrome/buttons/parents_button.png";
inline const std::string Image_Common_Sound_On = "common/chrome/buttons/sound_on.png";
inline const std::string Image_Common_Sound_Off = "common/chrome/buttons/sound_off.png";
inline const std::string Image_Common_Music_On = "common/chrome/buttons/music_on.png";
inline const std::string Image_Common_Music_Off = "common/chrome/buttons/music_off.png";
}  // namespace AssetStore

}  // namespace Common
}  // namespace QvApp
