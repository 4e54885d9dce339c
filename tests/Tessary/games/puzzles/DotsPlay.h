#pragma once
// How a child plays the dot pictures: read each dot's label and draw one stroke from dot to dot in
// the labels' order, as a finger draws (no step longer than a finger's width in one frame).

#include <memory>
#include <string>
#include <vector>

#include "GameSteps.h"

namespace cocos2d {
class Node;
class Sprite;
}

namespace QvApp::Quiz {
struct ColorQuizData;
class ConnectTheDotsAndFillColorQuiz;
}  // namespace QvApp::Quiz

namespace curiola::games {

// The waiting dots of the quiz being played (the quiz layer's children tagged 55), in the order
// their labels give ("1", "2" ... or "A", "B" ...); a dot without a readable label fails the test.
std::vector<cocos2d::Node*> dotsInLabelOrder(GameSession& s);

// The finger's points from the first dot's centre through every dot's centre in turn, with points
// between two dots so that no step is longer than `step` (a finger's width at most).
std::vector<cocos2d::Vec2> strokeThrough(const std::vector<cocos2d::Node*>& dots, float step);

// Checks every dot can be touched, then draws through them all in one stroke. False when a dot
// cannot be reached or the stroke could not be drawn.
bool connectAllDots(GameSession& s);

// Writes the letter the sprite shows as a person writes it (WrittenCharacters.h), stroke by stroke,
// each stroke a finger's path beginning on the sprite; fails when its strokes are not written down.
void writeLetter(GameSession& s, cocos2d::Sprite* sprite);

// The question the bar shows now, in lower case: the bar's title while the bar stands in the
// window and its title is not wholly faded; "" while no question shows.
std::string questionOnShow(GameSession& s);

// Whether the node is drawn: it and its parents visible and not wholly faded, not scaled to
// nothing, and its whole box inside the window.
bool drawnWholeInTheWindow(cocos2d::Node* node);

// The shipped colour file "json/quiz/<name>.json" as the quiz reads it; null when it cannot be read.
std::unique_ptr<QvApp::Quiz::ColorQuizData> shippedColourFile(const std::string& name);
// Lets time pass until the canvas, the colour board and the drawing of the dots-and-colour quiz have
// come in and stopped moving.
bool waitForColouring(GameSession& s, QvApp::Quiz::ConnectTheDotsAndFillColorQuiz* quiz);
// Picks the board's first colour and taps every fill target of the drawing's colour object in the
// shipped colour file (its offsets from the drawing's place), as a finger does.
void colourTheDrawing(GameSession& s, QvApp::Quiz::ConnectTheDotsAndFillColorQuiz* quiz, const std::string& colourFile);

}  // namespace curiola::games
