#pragma once

// What a touch sends flying lands: a frame watcher every GameSession installs. Two rules; a play
// that breaks one fails its test, naming the game, the picture and where it is.
//
// - A thing the finger touched that the game then moves (a caught fish reeled up, a popped shape
//   jumping into its box, a picked answer dropped into a bin, a dragged piece flying home or into
//   its hole) keeps showing its picture on the way, and ends its flight in a short time where it
//   has a place: at rest or vanishing (taken away, hidden, or faded or shrunk until it is no longer
//   plain to see: under 40% of its opacity or a quarter of its area at the touch) over another
//   picture (a box, a basket, the boat, a hole; not a picture half the window wide or high, the
//   background, unless the quiz keeps it as a hole for pieces, a bin as high as the window),
//   resting on a picture of any size (a ball floating on the water: the picture's top edge runs
//   through its lower half), inside a picture the game put it into after the touch (a box stowed in
//   the truck's tank, a decoration hung on the tree) or one drawn over it (sunk into a bucket, behind
//   its front), a part that never moved on the picture carrying it (a gear on its machine's bar),
//   back where it was touched, set down as big as the ground itself (a chosen tree standing on the
//   snow), or out of the window. A thing that rests on a picture moving with it (a box on a belt) is
//   carried, not flown: the carrier's move, and the same move on past the carrier's end, is not its
//   flight. A thing shrunk small but still drawn and on its way is followed on; it has vanished
//   where it stops or is gone. A thing that stops over nothing
//   but the background and stays there in sight for a second and a half, or vanishes over nothing,
//   fails ("waits in mid-air", "vanished in mid-air"). A picture is swapped when the sprite in flight shows another file
//   than at the touch; frames of one animation (files that differ only in their trailing number) and
//   the frames of a picture made to move (a name ending in a number) are one picture.
//   What the watcher follows: the sprites under the finger when it goes down (smaller than a quarter
//   of the window), from the lift on for a few seconds; a sprite that already moved on its own
//   before the touch (a swimming fish, a rising balloon) is followed too, and judged only once it
//   stops or vanishes. A sprite put somewhere else in one step (a jump of a third of the window) is
//   no longer followed, nor one that shows another picture after arriving anew among its parent's
//   children (a tray filled again: another thing made where the touched one was freed); one touched
//   again starts a new flight.
//
// - What the question asks for is in the window while it is asked: while an attribute quiz waits for
//   answers, at least one of its pending answers has half of it or more inside the window; a quiz
//   whose every pending answer stays out for longer than a second and a half fails. A pending answer
//   the quiz keeps hidden (not visible, scaled to nothing or wholly transparent) is not asked for
//   yet and is not counted.
//
// Cheap: the scene is walked only every few frames (1/15 s of game time) and only while a touched
// thing is followed; the pending answers are a short list.

namespace QvApp {
class HeadlessHarness;
}

namespace curiola::games {

// Adds the watcher to the harness for as long as the harness lives.
void watchFlights(QvApp::HeadlessHarness& harness);

}  // namespace curiola::games
