#pragma once

// Faces and figures read right: a frame watcher every GameSession installs that looks at the parts a
// game lays on a picture (eyes on a character, a mouth on a face, shoes on a figure, arms on a body)
// and fails the test, naming the game and the pictures, when
//
// - a part lies on a picture that draws that part itself: eyes over a face with eyes of its own (three
//   eyes), arms over a body drawn with its arms. A picture drawn without the part takes it: the
//   octopus's head, drawn with no arms, takes the four arms its activity hangs on it;
// - the parts that are each one of a pair (an ear, a shoe, an arm) laid on one thing do not make
//   pairs: as many drawn at one side as mirrored to the other (two right ears on one face, one
//   sneaker on a figure's two feet). A part is laid on the topmost picture drawn under its middle
//   that is no part itself and does not fill the window; that picture is judged when it is a body
//   (it draws parts of its own: a figure) or holds more than one such part (a board of holes).
// - a pair of eyes looking out of the picture is laid on a picture drawn side-on (a reindeer seen from
//   its side, facing left): a head seen from the side shows one eye, in profile.
//
// What a picture shows of a body comes from the file the content build writes beside the pack
// (content-work/facing.json: "own", "laid", "one", "facing"; see content/facing.py). A sprite shows its picture
// mirrored when it is flipped or a transform to the world turns it over.
// The watch samples four times a game second; a part only passing over another while a finger is
// down, or for one sample (a piece flying to its place), is no fault: a fault must be seen in two
// samples in a row with no finger down. Each fault is reported once per game.

namespace QvApp {
class HeadlessHarness;
}

namespace curiola::games {

// Adds the watcher to the harness for as long as the harness lives.
void watchBodies(QvApp::HeadlessHarness& harness);

}  // namespace curiola::games
