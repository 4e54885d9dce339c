#pragma once
// Steps the word quizzes' rows share: the answers a quiz's records mark right or wrong, taps that
// let each answer's animation play out, pieces dragged home by their peg value, and the seed the
// rows play with.

#include <string>
#include <vector>

#include "PlayThrough.h"

namespace cocos2d {
class Node;
}  // namespace cocos2d

namespace curiola::games::words {

// Seeds the program's generator as every word quiz row does.
void seed();

// The row (or the wrong-answer row), seeded.
QuizPlay seeded(QuizPlay row);
QuizWrongAnswer seeded(QuizWrongAnswer row);

bool isSolution(cocos2d::Node* node);

// The nodes of the selectors whose record says solution (or not), in tree order.
std::vector<cocos2d::Node*> answers(GameSession& s, const std::vector<std::string>& selectors, bool solution);

// Taps each node, letting its answer animation play out.
void tapEach(GameSession& s, const std::vector<cocos2d::Node*>& nodes, float between);

// The "pegholehash" of a node's record ("" when none).
std::string pegOf(cocos2d::Node* n);

// The holes and the draggable pieces among the nodes of a selector.
std::vector<cocos2d::Node*> holesOf(GameSession& s, const std::string& selector);
std::vector<cocos2d::Node*> piecesOf(GameSession& s, const std::string& selector, const std::string& holeSelector,
                                     bool withHole);

// Drags every piece that has a hole into the hole of its "pegholehash".
void dragEveryPieceHome(GameSession& s, const std::string& pieces, const std::string& holes, float between);

}  // namespace curiola::games::words
