#pragma once

// What the colouring pages and the colouring stage of the dots-and-colour quiz share: the sprite
// records of the chosen object's images (fill targets and pictures), the sprites built from them
// with each picture's fill targets, the copy of a palette entry, the palette row and the shine on
// its colours.
//
// A fill target ("number" image) is never shown; each picture receives every fill target listed
// before it in the object's image list and joins the layer's pending answers. A picture without
// any fill target (or whose targets all lie outside it) could never be finished: it is shown, logged,
// and left out of the answers.

#include <string>
#include <vector>

#include "framework/ColorQuizData.h"
#include "math/Vec2.h"

namespace QvApp {
namespace Schema {
class AttributeQuizSchema;
class AttributeSpriteSchema;
class ColorBoardSchema;
}  // namespace Schema

namespace Quiz {

class AttributeBasedQuizLayer;

namespace ColorPages {

// The fill mode of the colouring pages: a tap fills with the colour picked in the palette.
inline constexpr int kFillMode = 10004;
// Layer z order of the palette.
inline constexpr int kPaletteZOrder = 20000;

// One record per image of `images`, in order: the image path is `directory` with the image's "img"
// as {0}; the position is the anchor plus the image's offset; a fill target keeps its scale, colour
// and the selector "number", a picture is shown at scale 1 with the selector "quiz" (when
// `withSelectors`). The path of every picture of type "quiz" is released from the texture cache with
// the layer.
std::vector<Schema::AttributeSpriteSchema*> createSpriteSchemas(AttributeBasedQuizLayer* layer,
                                                                const std::string& directory,
                                                                const std::vector<ColorQuizImage>& images,
                                                                const cocos2d::Vec2& anchor, bool withSelectors);

// Builds the sprites of the question's records: fill targets collected in order, each picture made
// fillable with the targets before it and added to the layer at its z order (with `pictureSelector`
// when not empty). Returns the number of pictures that can be finished (the pending answers).
int addColourSprites(AttributeBasedQuizLayer* layer, Schema::AttributeQuizSchema* quiz,
                     const std::string& pictureSelector, const char* quizName);

// A new palette entry copying `entry` with the given x (the colour value only when `withValue`).
Schema::ColorBoardSchema* copyBoard(const Schema::ColorBoardSchema& entry, float x, bool withValue);

// The file's palette entries (with their colour values) in one row across the layer's quiz area:
// with W the area's width and b the colour blob's width, the first half (rounded down) at
// -W/2 + 1.975 b and the rest at -W/2 + 3.125 b, less a margin of 0.0275 W (0.055 W on a 4:3 or
// 3:2 screen, -0.055 W + 0.4 (676 - W) on a 19:9 one), whole points.
std::vector<Schema::ColorBoardSchema*> paletteRow(const AttributeBasedQuizLayer* layer, const ColorQuizData& data);

// A shine (the catalogue's "quizchrome_set1_color_effect") centred in every palette colour
// ("menuItem") under `root`, at z 1; nothing when the catalogue lacks it.
void addColourShine(cocos2d::Node* root);

// The anchor of the pictures: the one cell of the quiz area shifted right (0.142 of the visible width on
// a narrow screen, 0.05 on a wide one) and lowered by 8 points, 36 points less high under full bleed.
cocos2d::Vec2 layoutAnchor(const AttributeBasedQuizLayer* layer, bool fullBleed);

// A new question record of the set: question text and audio, the file's question-bar colour and
// the match key "colored_object" (no background).
Schema::AttributeQuizSchema* createQuestion(const ColorQuizData& data, const ColorQuizSet& set);

// Whether the screen is 4:3 or 3:2: no character, vase or fox there, and other palette places.
bool isNarrowScreen();

// The centre of the layer's quiz area: the origin of the palette entries' coordinates.
cocos2d::Vec2 quizAreaCentre(const AttributeBasedQuizLayer* layer);

}  // namespace ColorPages
}  // namespace Quiz
}  // namespace QvApp
