#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "schema/RealWorldSceneSchema.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// One object of a question set: from the quiz file's "objects" or from a catalogue set.
struct QuizObject {
    std::string objectId;
    std::string audioId;
    std::string imgSrc;
    std::string bgImg;
    std::string name;
    std::string kind;
    std::string letter;
    std::string alphabet;
    std::string value;
    std::string label;
    std::string colorCode;
    std::string category;
    int x = 0;
    int y = 0;
    int h = 0;
    int w = 0;
    int zIndex = 0;
    int frameCount = 0;
    std::string framePattern;
    std::map<std::string, std::string> properties;
};

// One question set. Text fields left empty in the file take the quiz-level value.
struct QuizSet {
    std::string id;
    std::string type;
    std::string title;
    std::string bgImg;
    std::string bgColor1;
    std::string bgColor2;
    std::string bgMusic;
    std::string question;
    std::string complexity;
    std::string qsBgColor;
    std::string objectSrc;  // for a catalogue set: the set name without "realworld_set_"
    std::vector<Schema::RealWorldSceneObjectSchema> sceneInclusionList;
    std::vector<Schema::RealWorldSceneObjectSchema> sceneExclusionList;
    std::vector<std::string> includeObjectIds;
    std::vector<std::string> excludeObjectIds;
    std::string customKey1;
    std::string customKey2;
    std::string customKey3;
    std::string customKey4;
    bool isFullBleed = false;
    std::vector<QuizObject> objects;
};

// A quiz file, "json/quiz/<quiz name>.json": quiz-level defaults and the question sets in file
// order (a set may appear more than once once the catalogue has chosen the sets to play).
struct QuizData {
    std::string id;
    std::string title;
    std::string bgImg;
    std::string bgColor1;
    std::string bgColor2;
    std::string bgMusic;
    std::string question;
    std::string complexity;
    std::string qsBgColor;
    std::string customKey1;
    std::string customKey2;
    std::string customKey3;
    std::string customKey4;
    bool isFullBleed = false;
    bool isHintOnLeft = false;
    std::vector<std::shared_ptr<QuizSet>> sets;

    static std::string pathForQuiz(const std::string& quizName) { return "json/quiz/" + quizName + ".json"; }
};

// Parser of a whole quiz file (a DataController callback): a new QuizData.
void* parseQuizData(Services::CSJsonDictionary& root);

}  // namespace Quiz
}  // namespace QvApp
