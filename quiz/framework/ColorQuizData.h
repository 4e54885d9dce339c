#pragma once

// The colouring pages' own quiz file: line pictures to colour, the fill targets that mark their
// regions, the sets that give each play its question and background, and the palette entries.
//
//   {"directory": "common/colouring/{0}.png", "titleBGColor": "ff8fab", "background": "...",
//    "sets": [{"id": .., "name": .., "bgImage": .., "customKey1": .., "question": .., "bgMusic": ..,
//              "isFullBleed": false}],
//    "objectsList": [{"sound": .., "imgSet": [{"img": .., "type": "number" | "quiz", "x": .., "y": ..,
//                     "r": .., "g": .., "b": .., "zIndex": .., "scale": .., "animationType": ..}]}],
//    "colorSets": [{"colorCode": 4, "colorValue": "0000ff", "src_img": .., "x": .., "y": .., ...}]}
//
// In an object's image list a "number" image is a fill target (a point with its colour, never
// shown) of every picture listed after it; any other image is a picture.
//
// The records are plain values: the parsed file has one owner (the layer that asked for it keeps it
// in a unique_ptr), and pointers into it stay valid for that owner's life. The colouring quizzes and
// the dot-to-dot colouring quiz fill the same records.

#include <cstdint>
#include <string>
#include <vector>

#include "schema/AttributeSpriteSchema.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

struct ColorQuizSet {
    std::string id;          // "id" ("quizType" in the third layout)
    std::string name;
    std::string customKey1;  // scene variant of the crayon-box page
    std::string question;    // id of the localised question text
    std::string bgMusic;     // id of the spoken question
    std::string bgImage;
    bool isFullBleed = false;
};

struct ColorQuizImage {
    std::string img;   // {0} of the file's "directory"
    std::string type;  // "number": a fill target of the pictures after it; anything else: a picture
    std::string background;
    std::string animationType;
    double scale = 1.0;
    int zIndex = 0;
    int x = 0;  // offset from the layout anchor, in points
    int y = 0;
    uint8_t r = 0;  // target colour of a fill target, each kept within 0..255
    uint8_t g = 0;
    uint8_t b = 0;

    bool isFillTarget() const { return type == "number"; }
};

struct ColorQuizObject {
    std::string sound;
    std::vector<ColorQuizImage> images;  // "imgSet", in file order

    // Whether any image is a picture (not a fill target).
    bool hasPicture() const;
};

struct ColorQuizData {
    std::string directory;
    std::string titleBGColor;
    std::string background;
    std::vector<ColorQuizSet> sets;
    std::vector<ColorQuizObject> objects;             // "objectsList"
    std::vector<Schema::ColorBoardSchema> colorSets;  // palette entries (colorCode as text)
};

// Parser callbacks for QuizBaseLayer::requestQuizDataWithParser. Each returns a new ColorQuizData
// (never null) that the caller takes into one owner at once:
//   std::unique_ptr<ColorQuizData> data(static_cast<ColorQuizData*>(
//       requestQuizDataWithParser("ColorTheObjectsQuiz", &parseColorQuizData)));
// Missing keys take their defaults and missing arrays give empty lists; entries that are not
// objects are skipped with a log line; "r", "g", "b" outside 0..255 are clamped with a log line.
//
// The full reader.
void* parseColorQuizData(Services::CSJsonDictionary& root);
// The short reader of the crayon-box page: no top-level "background", no images' "background" and
// "animationType", no palette "colorValue".
void* parseColorQuizDataShort(Services::CSJsonDictionary& root);
// The full reader with each set's "quizType" in place of "id".
void* parseColorQuizDataWithQuizType(Services::CSJsonDictionary& root);

// Whether a play can be built from the file: at least one set, at least one object, and every
// object with a picture. False with one log line naming the quiz and what is missing.
bool isColorQuizPlayable(const ColorQuizData& data, const std::string& quizName);

// The "animationType" of the first image whose type is exactly "quiz"; "" when none.
std::string firstPictureAnimationType(const ColorQuizObject& object);

}  // namespace Quiz
}  // namespace QvApp
