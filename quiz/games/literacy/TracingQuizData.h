#pragma once

// The picture tracing quiz's own quiz file ("json/quiz/LearnToTrace.json"): an image folder, the
// question-bar colour, the full-bleed flag, the question sets (number, letter and shape pictures,
// in this order) and the crayons of the colour board.
//
// The records are plain values: the parsed file has one owner, and the quiz copies what its
// question needs (the colour-board entries become new ColorBoardSchema records of the question).

#include <string>
#include <vector>

#include "schema/AttributeSpriteSchema.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// One picture of a tracing object.
struct TracingQuizImage {
    std::string img;   // image name, joined to the file's "directory"
    std::string type;  // "quiz": the outline to trace; any other value: hidden until it is traced
    int x = 0;         // offset from the centre of the quiz area
    int y = 0;
    int sx = 0;        // start marker of the trace path, in the image's own coordinates
    int sy = 0;
    int zIndex = 0;
};

struct TracingQuizObject {
    std::string background;
    std::string sound;
    std::vector<TracingQuizImage> imageSet;
};

struct TracingQuizSet {
    std::string quizType;
    std::string question;  // id of the localised question text
    std::string bgMusic;   // template of the question audio id
    std::vector<TracingQuizObject> objects;
};

struct TracingQuizData {
    std::string directory;
    std::string titleBGColor;
    bool isFullBleed = false;
    std::vector<TracingQuizSet> sets;
    // colorCode, src_img, x, y, rotation, scale (1.0 when absent) and action of each entry.
    std::vector<Schema::ColorBoardSchema> colorSets;
};

// The parser callback for QuizBaseLayer::requestQuizDataWithParser: a new TracingQuizData, which
// the caller takes into one owner at once, e.g.
//   std::unique_ptr<TracingQuizData> data(static_cast<TracingQuizData*>(
//       requestQuizDataWithParser("LearnToTrace", &parseTracingQuizData)));
// Never null. Missing keys take their defaults; a file without "sets" gives a record without sets
// (and one log line); entries that are not objects are skipped with a log line.
void* parseTracingQuizData(Services::CSJsonDictionary& root);

}  // namespace Quiz
}  // namespace QvApp
