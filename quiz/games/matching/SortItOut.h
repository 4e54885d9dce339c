#pragma once

// Eight pictures lie shuffled in a strip down the middle, and the child drags each into the left or
// the right bin, whichever holds its kind (two subtypes of a set of colours, letters and numbers, or
// shapes). The quiz file has a format of its own (parseSortItOutData); the drops are the layer's
// dark holes.

#include <memory>
#include <string>
#include <vector>

#include "framework/AttributeBasedQuizLayer.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}
namespace Quiz {

// A part of the screen: a bin (left 5001, right 5002) or the strip between them.
struct SortRegion {
    cocos2d::Vec2 origin;
    cocos2d::Size size;
    std::string image;
    int binId = 0;
    std::string type;
};

// The part of a bin's picture shown, in per cent of it.
struct BgTextureRectMeta {
    int xAxisProportion = 0;
    int yAxisProportion = 0;
    int horizontalProportion = 100;
    int verticalProportion = 100;
};

struct SortItOutObject {
    std::string name;
    std::string path;  // the picture is path + "/" + name
};

struct SortItOutSubtype {
    std::string type;        // the kind, its matching value (and in colour sets its colour name)
    std::string background;  // the bin's picture instead of the default one
    std::string extraObject;  // the bin's decoration
    BgTextureRectMeta bgTextureRectMeta;
    std::vector<SortItOutObject> objects;
};

struct SortItOutSet {
    std::string type;  // "color", "alphanumeric" or "shapes"
    std::string qValue;
    std::string bgMusicValue;
    std::string customKey1;
    std::string customKey2;
    std::vector<SortItOutSubtype> subtypes;
};

struct SortItOutData {
    std::string titleBGColor;
    std::vector<SortItOutSet> sets;
};

class SortItOut : public AttributeBasedQuizLayer {
public:
    static SortItOut* create();

    // The quiz file's reader (a data controller parser): a new SortItOutData; a missing key reads as
    // "" (or the proportion's default), an entry that is not an object is skipped.
    static void* parseSortItOutData(Services::CSJsonDictionary& root);

    Schema::AttributeQuizSchema* getData() override;
    // The bins, the dividers and the pictures, built here.
    void loadView(Schema::AttributeQuizSchema* quiz) override;
    // A picture dropped outside its bin: "effect_card_flip" and one wrong attempt.
    void onIncorrectSpriteDrop(cocos2d::Node* node) override;
    // A picture slid into its bin: "effect_card_flip", a sparkle and one right attempt.
    void onSolutionSpriteClicked(cocos2d::Node* node) override;

    SortRegion leftBin;
    SortRegion rightBin;
    SortRegion middleStrip;
    int objectCount = 8;
    std::vector<cocos2d::Vec2> stripPositions;
    std::string leftExtraObject;
    std::string rightExtraObject;
    std::string setType;
    BgTextureRectMeta leftRectMeta;
    BgTextureRectMeta rightRectMeta;

private:
    void computeRegions();
    std::vector<Schema::AttributeSpriteSchema*> createBinObjects(const SortItOutSubtype& subtype, SortRegion& bin, bool left);
    void placeExtraObject(const Schema::AttributeSpriteSchema* bin, bool left);

    std::unique_ptr<SortItOutData> data;  // this play's quiz file
};

}  // namespace Quiz
}  // namespace QvApp
