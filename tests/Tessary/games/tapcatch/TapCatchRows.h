#pragma once
// The tap-and-catch family's play-through rows, one function per row file (each named for the
// quizzes it holds), gathered into the family's table in TapCatchTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games {

std::vector<QuizPlay> balloonRows();       // BalloonRows.cpp: BalloonPop, V2, V3, UnlimitedV2, UnlimitedV3
std::vector<QuizPlay> balloonPartyRows();  // BalloonRows.cpp: BalloonPopUnlimitedQuiz (free play)
std::vector<QuizPlay> bingoRows();         // BingoRows.cpp: ThemeBingoQuiz
std::vector<QuizPlay> catchingRows();      // CatchingRows.cpp: HangingFruits, FlyingShapes, UnderwaterCatch, BubbleCatch, RainingFruits
std::vector<QuizPlay> musicRows();         // MusicRows.cpp: MusicInstrumentQuiz, MusicInstrumentV2Quiz (free play)
std::vector<QuizPlay> sceneQuizRows();     // SceneQuizRows.cpp: Balance, FeedTheShark, ColorBalls, HungryFrog, V2, V3
std::vector<QuizPlay> sceneRows();         // SceneRows.cpp: HideAndSeekQuiz, SeaWonderQuiz
std::vector<QuizPlay> seasonRows();        // SeasonRows.cpp: ChristmasTreeDecoration (free play), ThemesInteraction, Halloween

}  // namespace curiola::games
