#pragma once

// The body-parts quiz file: the figure's background and question, the sets of body parts and the
// four lists of eyes, hairs, spectacles and dresses a figure is dressed from. Read by the body
// parts quiz and the body parts placing quiz.

#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

struct BodyPartsItem {
    std::string imgSrc;
    std::string audioId;
    int height = 0;
    int width = 0;
    float x = 0.0f;  // the file's value plus the visible-width adjustment
    float y = 0.0f;
    int zIndex = 0;
};

struct BodyPartsSet {
    std::string id;
    std::vector<BodyPartsItem> objects;
};

struct BodyPartsQuizData {
    bool isFullBleed = false;
    std::string background;
    std::string question;
    std::string bgMusic;
    std::vector<BodyPartsSet> sets;
    std::vector<BodyPartsItem> dresses;
    std::vector<BodyPartsItem> hairs;
    std::vector<BodyPartsItem> eyes;
    std::vector<BodyPartsItem> specs;

    // The first empty list a figure needs ("sets", "eyes", "hairs", "specs", "dresses"), "" when
    // every one holds something (a set without objects only gives no body part).
    std::string firstEmptyList() const;
};

// The parser the quiz layer's requestQuizDataWithParser takes: a new BodyPartsQuizData (the caller
// deletes it). Missing keys read as their defaults; an element that is not an object is skipped.
void* parseBodyPartsQuizData(Services::CSJsonDictionary& root);

// The items of the array `key` of the dictionary, in array order.
std::vector<BodyPartsItem> parseBodyPartsItems(const Services::CSJsonDictionary& dictionary, const std::string& key);

}  // namespace Quiz
}  // namespace QvApp
