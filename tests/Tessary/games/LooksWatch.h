#pragma once
// What a game asks the pack for and how it shows the pictures a child names, watched over every
// play a GameSession makes (GameSession installs the watch on its harness). Two rules; a play that
// breaks one fails its test, naming the page, the file or picture and what is wrong:
//
// - Every file a game asks for exists. A lookup that finds no file (the engine's "no file found",
//   told through FileUtils::setMissingFileWatcher) is a fault of the play that made it, reported at
//   the next frame (or when the session ends), once per file.
//
// - A picture the child must name is drawn in its own colours. Every few frames, each drawn sprite
//   showing such a picture fails when a colour other than white falls on it (its own or cascaded
//   from a parent), or when a translucent coloured picture or layer is drawn over its middle (a
//   bubble, a glass, a tinted overlay). The pictures are the object catalogue's
//   (json/realworld/objects.json) whose name the child hears or reads: an object with a spoken
//   audio id, a text for its name or a name that is a plain word (fruits, animals, vehicles, toys, letters, numbers, words, ...).
//   A picture the child knows by its look, named or not, is held to the first half of the rule (no
//   colour falls on it): one with a front, its facing recorded by the content build
//   (content-work/facing.json): a character, an animal, a car.
//   What a game may do to such a picture, and so is not a fault:
//     * fade it (opacity is not a colour); a picture nearly faded out is not looked at;
//     * draw it black: a flat black picture is a shadow, the question of a shadow game (shadows made
//       as silhouettes of their own are other textures and never looked at);
//     * colour a picture that has no colours of its own (white or grey throughout: a white letter,
//       number or outline drawn to be coloured, a colouring page the child paints);
//     * show it through water it sinks into (the float-and-sink tank's waves).

#include <string>
#include <vector>

namespace cocos2d {
class Node;
}
namespace QvApp {
class HeadlessHarness;
}

namespace curiola::games {

// Installs both rules on the harness for the rest of its life.
void watchLooks(QvApp::HeadlessHarness& harness);

// While one lives, a lookup of a name containing `namePart` is not a fault: a test that feeds a game
// damaged or missing data on purpose (a data rule, bad input) names what it took away.
class MissingOnPurpose {
public:
    explicit MissingOnPurpose(std::string namePart);
    ~MissingOnPurpose();
    MissingOnPurpose(const MissingOnPurpose&) = delete;
    MissingOnPurpose& operator=(const MissingOnPurpose&) = delete;

private:
    std::string _part;
};

// The pictures the child names that are drawn out of their own colours under `root` now, one line
// each ("" lines none): what the watch reports every few frames.
std::vector<std::string> picturesOutOfTheirColours(cocos2d::Node* root);

}  // namespace curiola::games
