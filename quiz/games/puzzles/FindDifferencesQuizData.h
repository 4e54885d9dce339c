#pragma once

// The spot-the-differences quiz file, "json/quiz/FindDifferencesQuiz.json": the question, the image
// folder and the sets, each a background picture and its objects.

#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}
namespace Quiz {

struct DifferenceObject {
    std::string name;  // picture file in the set's folder
    int x = 0;         // lower-left corner in the picture, points
    int y = 0;
    int order = 0;  // z-order offset
};

struct DifferenceSet {
    std::string name;        // folder of the objects; the analytics set id
    std::string background;  // picture file
    int maxDifference = 4;
    std::vector<DifferenceObject> objects;
};

struct FindDifferencesQuizData {
    std::string question;
    std::string bgMusic;
    std::string directory;
    std::string titleBGColor;
    std::vector<DifferenceSet> sets;
    bool isFullBleed = false;
};

// The file's record (new; the caller owns it); entries that are not objects are skipped.
void* parseFindDifferencesData(Services::CSJsonDictionary& root);

}  // namespace Quiz
}  // namespace QvApp
