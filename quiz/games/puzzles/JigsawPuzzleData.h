#pragma once

// The jigsaw puzzle's quiz file ("json/quiz/JigsawPuzzleQuiz.json"): the folder of its pictures
// and, in file order, the pictures that can be played with the colour of the question bar while
// each is played.
//
//     {"directory": "common/jigsaw", "images": [{"name": "farm.png", "titleBGColor": "8bc34a"}]}

#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}
namespace Quiz {

struct JigsawPuzzleImage {
    std::string name;          // file name inside the directory
    std::string titleBGColor;  // six hex digits
};

struct JigsawPuzzleData {
    std::string directory;
    std::vector<JigsawPuzzleImage> images;
};

// The parser for QuizBaseLayer::requestQuizDataWithParser: a new JigsawPuzzleData (the caller
// deletes it). An element of "images" that is not an object, or names no picture, is left out
// with one log line.
void* parseJigsawPuzzleData(Services::CSJsonDictionary& root);

}  // namespace Quiz
}  // namespace QvApp
