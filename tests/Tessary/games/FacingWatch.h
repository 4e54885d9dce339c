#pragma once

// What moves faces the way it moves: a frame watcher that follows every drawn sprite whose picture
// has a front and fails the test, naming the game, the picture and the move, when the sprite goes
// farther than its own length backwards across the screen.
//
// Which way a picture faces comes from the facing file the content build writes beside the pack
// (content-work/facing.json: "left", "right", "up", "down", "up-left", "up-right"; "viewer" and
// "none" have no front to judge). On the screen a sprite faces where its picture's front points
// through the sprite's own turn-overs (flippedX, flippedY) and every transform from it to the
// world (a negative x scale, a rotation that turns it over). A picture coloured in by the child
// (its sprite now drawn from a texture made in memory, of the picture's size) is still that picture.
//
// What counts as a move: the sprite's centre on the screen, sampled every few frames (at most one
// sample in 1/15 s of game time), measured from the farthest point it reached forwards since it
// last turned. A move backwards is judged once it is longer than the sprite's own extent along the
// move (its width for a move across the screen) and runs mostly backwards (within 60 degrees of
// straight back).
// What does not count:
// - a piece the child's finger holds (put the finger down on and carried from there), nor its flight
//   back or onward in the 1.5 s after the finger lifts (a piece only tapped was not carried: where
//   the game sends it after the tap is judged); in a scrolling list every piece scrolls with
//   the finger. A thing that only follows the finger (the bee over the picture a child traces on,
//   which stays where it is) is judged; its hop to where a new touch comes down is no move;
// - a jump of more than a third of the window in one sample: a piece put somewhere else is not
//   seen travelling there;
// - moves off the screen, of hidden or wholly transparent sprites, and of pictures that spin.
// - a sprite growing out of a point (its size on the screen growing by more than a twelfth in a
//   sample): its centre travels while it grows, but the child sees it appear. One that shrinks as it
//   goes (a bubble swallowed) still travels.
// A world that scrolls (a road under a race, a star field under a flight) is the ground things move
// on: a car the child's car overtakes slides back on the screen while it drives forwards on the
// road, its wheels turning, and that is what the child sees. So every move is measured on the
// ground under the sprite: the ground is a picture with no front at least half the window across
// or high, and under a sprite it scrolls, in a sample, as far as the farthest moving of those the
// sprite is drawn over (a strip jumping back to wrap round does not count); where nothing big
// moves under it, the ground is the screen (a canvas sliding in beside a picture moves no ground
// under it). A big picture with a front (a
// truck carrying the words it was loaded with) is no ground but a carrier: what rides on it moves as
// it moves, and faces the way it is carried like anything else on the screen.
// A thing drawn on a picture with no front (a dinosaur standing on a far meadow that scrolls slower
// than the road) is measured where it is on that picture: it goes nowhere while it stands on it.
// Every new scene starts afresh: its sprites may take the addresses of the last scene's.
// Nor does a sprite follow on from a freed one whose address it took: a sprite that hangs on
// another node than its track's starts a new track.

#include <string>

namespace QvApp {
class HeadlessHarness;
}

namespace curiola::games {

// Adds the watcher to the harness for as long as the harness lives.
void watchFacing(QvApp::HeadlessHarness& harness);

// The facing file's facing of a picture (its path in the pack, as "common/objects/dots/rocket.png"),
// "" when the file records none.
std::string recordedFacing(const std::string& picture);

}  // namespace curiola::games
