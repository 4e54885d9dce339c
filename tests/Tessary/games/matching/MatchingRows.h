#pragma once
// The matching family's play-through rows, one function per row file (each named for the quizzes
// it holds), gathered into the family's table in MatchingTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games::matching {

std::vector<QuizPlay> bingoRows();   // BingoRows.cpp: BingoQuiz, BingoQuizV2
std::vector<QuizPlay> clockRows();   // ClockRows.cpp: TickTockQuiz
std::vector<QuizPlay> countRows();   // CountRows.cpp: DragToMatchQuiz
std::vector<QuizPlay> gridRows();    // GridRows.cpp: MatchItemsGridQuiz, MatchItemsGridV2Quiz
std::vector<QuizPlay> hopRows();     // HopRows.cpp: HopQuiz
std::vector<QuizPlay> oddPictureRows();  // OddPictureRows.cpp: OddOneOut, SameVsDifferent, OddOneOutV2Quiz, OddInGroupQuiz
std::vector<QuizPlay> pieceRows();   // PieceRows.cpp: JigsawV2Quiz, JoinThePiecesQuiz
std::vector<QuizPlay> sequenceRows();  // SequenceRows.cpp: SequenceCrawlQuiz, BubbleSequenceQuiz, CaterpillarMatchQuiz
std::vector<QuizPlay> shadowRows();  // ShadowRows.cpp: MatchTheShadow, SequentialMatchTheShadow, MatchTheShadowActivity
std::vector<QuizPlay> sortingRows();  // SortingRows.cpp: SortItOut, SortTheObjectsQuiz, SortTheObjectsV2Quiz
std::vector<QuizPlay> verticalRows();  // VerticalRows.cpp: VerticalMatchQuiz, VerticalMatch

}  // namespace curiola::games::matching
