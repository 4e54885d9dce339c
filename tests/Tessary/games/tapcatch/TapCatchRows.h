#pragma once
// The tap-and-catch family's play-through rows, one function per row file (each named for the
// quizzes it holds), gathered into the family's table in TapCatchTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> balloonPopRows();  // BalloonPopRows.cpp: BalloonPop, V2, V3, UnlimitedV2, UnlimitedV3
std::vector<QuizPlay> balloonPartyRows();  // BalloonPopRows.cpp: BalloonPopUnlimitedQuiz (free play)
std::vector<QuizPlay> themeBingoRows();  // ThemeBingoRows.cpp: ThemeBingoQuiz
std::vector<QuizPlay> bubbleCatchFlyingShapesUnderwaterCatchRows();
std::vector<QuizPlay> hangingFruitsRainingFruitsRows();
// MusicInstrumentRows.cpp: MusicInstrumentQuiz, MusicInstrumentV2Quiz (free play)
std::vector<QuizPlay> musicInstrumentRows();
// BalanceColorBallsFeedTheSharkHungryFrogRows.cpp: Balance, FeedTheShark, ColorBalls, HungryFrog, V2, V3
std::vector<QuizPlay> balanceColorBallsFeedTheSharkHungryFrogRows();
std::vector<QuizPlay> hideAndSeekSeaWonderRows();  // HideAndSeekSeaWonderRows.cpp: HideAndSeekQuiz, SeaWonderQuiz
// ChristmasTreeDecorationHalloweenThemesInteractionRows.cpp: ChristmasTreeDecoration (free play), ThemesInteraction,
// Halloween
std::vector<QuizPlay> christmasTreeDecorationHalloweenThemesInteractionRows();

}  // namespace curiola::games
