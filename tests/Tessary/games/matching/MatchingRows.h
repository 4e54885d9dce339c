#pragma once
// The matching family's play-through rows, one function per row file (each named for the quizzes
// it holds), gathered into the family's table in MatchingTable.cpp.

#include <vector>

#include "PlayThrough.h"

namespace curiola::games::matching {

std::vector<QuizPlay> bingoRows();  // BingoRows.cpp: BingoQuiz, BingoQuizV2
std::vector<QuizPlay> tickTockRows();  // TickTockRows.cpp: TickTockQuiz
std::vector<QuizPlay> dragToMatchRows();  // DragToMatchRows.cpp: DragToMatchQuiz
std::vector<QuizPlay> matchItemsGridRows();  // MatchItemsGridRows.cpp: MatchItemsGridQuiz, MatchItemsGridV2Quiz
std::vector<QuizPlay> hopRows();  // HopRows.cpp: HopQuiz
// OddInGroupOddOneOutSameVsDifferentRows.cpp: OddOneOut, SameVsDifferent, OddOneOutV2Quiz, OddInGroupQuiz
std::vector<QuizPlay> oddInGroupOddOneOutSameVsDifferentRows();
std::vector<QuizPlay> jigsawV2JoinThePiecesRows();  // JigsawV2JoinThePiecesRows.cpp: JigsawV2Quiz, JoinThePiecesQuiz
// BubbleSequenceCaterpillarMatchSequenceCrawlRows.cpp: SequenceCrawlQuiz, BubbleSequenceQuiz, CaterpillarMatchQuiz
std::vector<QuizPlay> bubbleSequenceCaterpillarMatchSequenceCrawlRows();
// MatchTheShadowRows.cpp: MatchTheShadow, SequentialMatchTheShadow, MatchTheShadowActivity
std::vector<QuizPlay> matchTheShadowRows();
// SortItOutSortTheObjectsRows.cpp: SortItOut, SortTheObjectsQuiz, SortTheObjectsV2Quiz
std::vector<QuizPlay> sortItOutSortTheObjectsRows();
std::vector<QuizPlay> verticalMatchRows();  // VerticalMatchRows.cpp: VerticalMatchQuiz, VerticalMatch

}  // namespace curiola::games::matching
