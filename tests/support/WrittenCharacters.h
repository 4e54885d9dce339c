#pragma once
// Characters as a person writes them: each stroke a polyline in the order and direction a person
// draws it, in the character picture's own points (origin at its lower-left corner, y up), drawn once
// by looking at the pictures. The tracing pictures are 150 x 150 points, the large board letters
// 64 x 80 (on the word board 64 x 110), the letters the dots-and-trace quiz traces 40 x 44. Tests turn them into finger strokes; nothing here is read from a tracing sprite.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "2d/Sprite.h"
#include "math/Vec2.h"
#include "renderer/Texture2D.h"

namespace curiola::test {

using Polyline = std::vector<cocos2d::Vec2>;
using Strokes = std::vector<Polyline>;

// ---- the tracing pictures (150 x 150) -----------------------------------------------------------

inline const Strokes kCapitalA = {{{73, 114}, {44, 33}}, {{75, 114}, {104, 33}}, {{52, 59}, {97, 59}}};
inline const Strokes kCapitalB = {{{52, 116}, {52, 34}},
                                  {{52, 112}, {80, 112}, {90, 108}, {95, 100}, {95, 90}, {88, 81}, {78, 77}, {52, 77}},
                                  {{52, 77}, {82, 77}, {94, 70}, {99, 58}, {97, 46}, {88, 40}, {78, 38}, {52, 38}}};
inline const Strokes kCapitalC = {{{104, 105},
                                   {96, 110},
                                   {80, 112},
                                   {64, 108},
                                   {55, 101},
                                   {49, 90},
                                   {48, 75},
                                   {49, 62},
                                   {54, 51},
                                   {64, 42},
                                   {80, 37},
                                   {96, 41},
                                   {104, 45}}};
inline const Strokes kCapitalE = {
    {{57, 112}, {57, 38}}, {{57, 111}, {100, 111}}, {{57, 77}, {96, 77}}, {{57, 38}, {102, 38}}};
// The bowl from the top right round anticlockwise, then the stem down.
inline const Strokes kSmallA = {{{94, 100},
                                 {80, 101},
                                 {68, 98},
                                 {57, 90},
                                 {52, 78},
                                 {52, 64},
                                 {57, 54},
                                 {66, 51},
                                 {74, 54},
                                 {80, 62},
                                 {88, 74},
                                 {94, 84}},
                                {{96, 102}, {98, 47}}};
inline const Strokes kSmallG = {
    {{92, 112}, {80, 113}, {66, 110}, {57, 102}, {54, 88}, {56, 75}, {64, 66}, {76, 65}, {88, 70}},
    {{94, 115}, {94, 58}, {91, 47}, {82, 39}, {70, 37}, {56, 40}}};
// The stem down, then the bowl from the stem round clockwise back to it.
inline const Strokes kSmallB = {{{55, 115}, {55, 39}},
                                {{55, 72},
                                 {67.5f, 76},
                                 {74, 80.5f},
                                 {83, 82.5f},
                                 {89.5f, 81},
                                 {94.5f, 74.5f},
                                 {97, 62.5f},
                                 {95.5f, 48},
                                 {92, 41},
                                 {87.5f, 36.5f},
                                 {81, 34},
                                 {68.5f, 34},
                                 {58, 36.5f},
                                 {55, 40.5f}}};
// The bowl from the stem round anticlockwise back to it, then the stem down into its tail.
inline const Strokes kSmallD = {{{95, 79},
                                 {81.5f, 80.5f},
                                 {73.5f, 82.5f},
                                 {64, 81.5f},
                                 {55.5f, 73},
                                 {51.5f, 56.5f},
                                 {54.5f, 42.5f},
                                 {59.5f, 36.5f},
                                 {68, 34},
                                 {77, 36},
                                 {85, 42},
                                 {95, 46.5f}},
                                {{95, 115}, {95, 47}, {97.5f, 35.5f}, {106, 29.5f}}};
// The bowl from the top right round anticlockwise, then the stem down.
inline const Strokes kSmallQ = {{{94, 108},
                                 {87.5f, 112.5f},
                                 {76, 113.5f},
                                 {62, 109},
                                 {56, 101},
                                 {53.5f, 90},
                                 {54, 78.5f},
                                 {59, 69},
                                 {68.5f, 64.5f},
                                 {77.5f, 66.5f},
                                 {91.5f, 72.5f}},
                                {{94, 111}, {94, 38.5f}}};
// Down and round the belly in one go, then the flag.
inline const Strokes kDigit5 = {
    {{57, 112}, {57, 82}, {68, 81}, {82, 80}, {92, 74}, {96, 62}, {93, 48}, {84, 40}, {72, 38}, {60, 39}, {48, 44}},
    {{57, 112}, {99, 112}}};
// Cursive l: up the loop on the right, down the left side, out to the right.
inline const Strokes kCursiveL = {{{66, 66},
                                   {70.5f, 69.5f},
                                   {78.5f, 90.5f},
                                   {81.5f, 103.5f},
                                   {82, 117},
                                   {79, 127},
                                   {74.5f, 131},
                                   {69, 130},
                                   {66, 125},
                                   {64.5f, 119.5f},
                                   {64.5f, 66},
                                   {64.5f, 33.5f},
                                   {66, 26},
                                   {71.5f, 20.5f},
                                   {79, 20.5f},
                                   {83.5f, 24},
                                   {88.5f, 37.5f}}};
// Cursive a: the bowl from the top right round anticlockwise, then the stem down and out to the right.
inline const Strokes kCursiveA = {{{80, 96},
                                   {70, 101},
                                   {63, 104.5f},
                                   {54, 102},
                                   {48, 93.5f},
                                   {45, 80},
                                   {45, 66},
                                   {49, 53},
                                   {56.5f, 47},
                                   {63, 47.5f},
                                   {69, 52.5f},
                                   {73, 60.5f},
                                   {78, 62}},
                                  {{80, 101}, {80, 61}, {83.5f, 50.5f}, {90.5f, 46.5f}, {97, 47.5f}, {103, 53}, {111, 75}}};
// Cursive letters joined up, each in one go as a child writes them without lifting the finger.
// The a: round the bowl from the top right, on up its right side to the top of the stem, back down
// the stem and out into the tail.
inline const Strokes kCursiveAJoined = {{{80, 96},    {70, 101},    {63, 104.5f}, {54, 102},    {48, 93.5f},
                                         {45, 80},    {45, 66},     {49, 53},     {56.5f, 47},  {63, 47.5f},
                                         {69, 52.5f}, {73, 60.5f},  {78, 62},     {80, 80},     {80, 101},
                                         {80, 61},    {83.5f, 50.5f}, {90.5f, 46.5f}, {97, 47.5f}, {103, 53},
                                         {111, 75}}};
// The a begun at the top of its stem: left into the bowl, round it, up to where it began and down.
inline const Strokes kCursiveAFromTheTop = {{{80, 101},   {70, 102},    {63, 104.5f}, {54, 102},    {48, 93.5f},
                                             {45, 80},    {45, 66},     {49, 53},     {56.5f, 47},  {63, 47.5f},
                                             {69, 52.5f}, {73, 60.5f},  {79, 63},     {80, 82},     {80, 100},
                                             {80, 61},    {83.5f, 50.5f}, {90.5f, 46.5f}, {97, 47.5f}, {103, 53},
                                             {111, 75}}};
// The d: round the bowl from where it meets the stem, up the stem to its top, down it into the tail.
inline const Strokes kCursiveDJoined = {{{78, 56},   {73, 57},   {68, 62},   {61, 63},   {55, 56},   {51.5f, 40},
                                         {54, 26},   {60, 20},   {67, 21},   {72, 25},   {77, 31},   {78, 80},
                                         {78, 127},  {78, 80},   {78, 31},   {80, 25},   {84, 20.5f}, {89, 20.5f},
                                         {93, 23},   {97, 29},   {102, 41}}};
// The e: along its bar from the left, round its eye over the top, down its back and out to the right.
inline const Strokes kCursiveEJoined = {{{56, 76},   {65, 76},   {72, 77},   {79, 80},   {84, 84},   {86.5f, 91},
                                         {85, 99},   {80, 104},  {73, 105},  {66, 102},  {60, 95},   {57, 86},
                                         {55, 75},   {55.5f, 66}, {58.5f, 55}, {63, 49},  {68, 46.5f}, {79, 46},
                                         {87, 50},   {92, 55},   {95, 61},   {99, 73}}};
// The o: from the curl at its top right round anticlockwise, up its right side and out to the right.
inline const Strokes kCursiveOJoined = {{{80.5f, 90}, {80, 95},   {77, 100},  {72, 103.5f}, {65, 105},  {58, 102},
                                         {53, 94},   {50, 84},   {49, 69},   {51.5f, 57.5f}, {56, 51}, {62.5f, 46.5f},
                                         {70, 46.5f}, {76, 49.5f}, {81, 55},  {84, 62},    {85.5f, 70}, {87, 73.5f},
                                         {92, 72},   {98, 72},   {105, 75}}};
// The u: down its first stem, round the bottom, up its second stem to the top, back down it and out.
inline const Strokes kCursiveUJoined = {{{45, 99},    {44.5f, 63.5f}, {46.5f, 54.5f}, {49, 49.5f}, {53, 47},
                                         {59.5f, 47}, {67, 51.5f},  {72, 57.5f},    {78.5f, 61},  {78.5f, 80},
                                         {78.5f, 99}, {78.5f, 80},  {78.5f, 60.5f}, {81, 52},     {86, 47},
                                         {92.5f, 47}, {100, 52},    {106.5f, 63.5f}, {110, 74.5f}}};
// The n: up from the left over its first arch, down its stem, back up it to where the second arch
// begins, over that arch and down into the tail.
inline const Strokes kCursiveNJoined = {{{29.5f, 75}, {34, 94},     {38, 102.5f},  {43, 104.5f}, {49, 103.5f},
                                         {52, 100.5f}, {55, 91},    {55, 70},      {55, 52},     {55, 70},
                                         {55, 91},    {60, 93},     {66.5f, 99.5f}, {73.5f, 104}, {79.5f, 104.5f},
                                         {84.5f, 101.5f}, {88.5f, 89.5f}, {89, 57.5f}, {93, 48.5f}, {103, 47},
                                         {109.5f, 51}, {118, 66.5f}, {120, 75}}};
// A joined stroke that goes wrong: round the bowl of the a and up its stem, then off the letter to
// the right and down beside it.
inline const Strokes kCursiveAOffTheLetter = {{{80, 96},   {70, 101},   {63, 104.5f}, {54, 102},   {48, 93.5f},
                                               {45, 80},   {45, 66},    {49, 53},     {56.5f, 47}, {63, 47.5f},
                                               {69, 52.5f}, {73, 60.5f}, {78, 62},    {80, 80},    {80, 101},
                                               {105, 112}, {130, 112},  {132, 80},    {130, 45}}};
// The digit 1: up the flag and down the stem in one go, then the base.
inline const Strokes kDigit1 = {{{53, 95}, {57, 103}, {63, 107}, {75, 109.5f}, {76, 39.5f}}, {{57, 39}, {95.5f, 39}}};
// The digit 8 in one go: from the top right over the top, down across the middle, round the lower
// loop clockwise and up across the middle again to the start.
inline const Strokes kDigit8 = {{{91.5f, 107},
                                 {85, 112},
                                 {77.5f, 113.5f},
                                 {65, 112},
                                 {59.5f, 108.5f},
                                 {56, 100},
                                 {57, 90},
                                 {64, 81},
                                 {75, 79},
                                 {87, 76},
                                 {94, 68},
                                 {97.5f, 59},
                                 {96.5f, 50},
                                 {91, 43},
                                 {79.5f, 38},
                                 {67, 38.5f},
                                 {57, 43.5f},
                                 {52, 55},
                                 {54, 67},
                                 {62.5f, 75},
                                 {75, 79},
                                 {87, 82},
                                 {92.5f, 89.5f},
                                 {94, 96},
                                 {92, 105}}};
// Hindi a: the upper bowl of its left part into the middle and out to the nub, the lower bowl from
// the middle round to its tip, the bar across to the stem, the stem, the headline.
inline const Strokes kHindiA = {
    {{43, 109}, {52.5f, 111}, {64.5f, 108}, {70, 95}, {66, 86}, {53.5f, 81.5f}, {44, 85.5f}},
    {{66, 86}, {74.5f, 77}, {75, 62}, {71, 56}, {63, 52}, {50, 54}, {34.5f, 66}, {28.5f, 74.5f}},
    {{75, 76.5f}, {82.5f, 76}, {92, 73.5f}, {103, 75}},
    {{104.5f, 110}, {104.5f, 46.5f}, {110, 35}},
    {{78, 113}, {87, 110}, {117, 110}, {126, 106}}};
// Hindi ka: the loop, the curve on the right, the stem, the headline.
inline const Strokes kHindiKa = {
    {{72, 80}, {62, 88}, {50, 90}, {41, 84}, {38, 76}, {41, 66}, {50, 60}, {62, 59}, {72, 63}},
    {{84, 79}, {96, 83}, {104, 81}, {110, 72}, {110, 60}, {107, 47}},
    {{78, 104}, {79, 38}},
    {{22, 110}, {127, 110}}};

// ---- the large board letters (64 x 80) ----------------------------------------------------------

inline const Strokes kBoardA = {
    {{41, 54}, {32, 55}, {24, 52}, {19, 45}, {18, 37}, {20, 29}, {26, 25}, {32, 27}, {36, 33}, {40, 41}},
    {{43, 56}, {45, 23}}};
inline const Strokes kBoardC = {
    {{45, 53}, {38, 55}, {30, 54}, {24, 50}, {21, 43}, {21, 35}, {24, 29}, {31, 25}, {39, 25}, {45, 28}}};
inline const Strokes kBoardT = {{{29, 61}, {29, 30}, {32, 22}, {38, 20}, {45, 23}}, {{19, 48.5f}, {44, 48.5f}}};

// The same strokes moved by (dx, dy) points.
inline Strokes movedBy(const Strokes& strokes, float dx, float dy) {
    Strokes out;
    for (const auto& line : strokes) {
        Polyline moved;
        for (const cocos2d::Vec2& p : line) moved.push_back(p + cocos2d::Vec2(dx, dy));
        out.push_back(moved);
    }
    return out;
}

// The word board's letters (64 x 110): the large board letters written on one line, lower in their
// pictures (the small letters' feet 1.25 points above the bottom edge).
inline const Strokes kWordA = movedBy(kBoardA, 0, -14.1f);
inline const Strokes kWordC = movedBy(kBoardC, -0.3f, -14.1f);
inline const Strokes kWordT = movedBy(kBoardT, 0.6f, -9.2f);

// A zero, once round from the top, anticlockwise, a little past the start: the large board digit
// (64 x 80) and the digit on a tile (44 x 50).
inline const Strokes kBoardZero = {{{32, 61.7f},
                                    {25.2f, 58.8f},
                                    {20.1f, 50.8f},
                                    {18.3f, 40},
                                    {20.1f, 29.1f},
                                    {25.1f, 21.2f},
                                    {32, 18.3f},
                                    {38.9f, 21.2f},
                                    {43.9f, 29.1f},
                                    {45.7f, 40},
                                    {43.9f, 50.9f},
                                    {38.8f, 58.8f},
                                    {32, 61.7f},
                                    {25.2f, 58.8f}}};
inline const Strokes kTileZero = {{{22, 36.1f},
                                   {18.5f, 34.6f},
                                   {15.9f, 30.4f},
                                   {15, 24.7f},
                                   {15.9f, 19},
                                   {18.5f, 14.8f},
                                   {22, 13.3f},
                                   {25.5f, 14.8f},
                                   {28.1f, 19},
                                   {29, 24.7f},
                                   {28.1f, 30.4f},
                                   {25.5f, 34.6f},
                                   {22, 36.1f},
                                   {18.5f, 34.6f}}};

// ---- the tracing digit and shapes (150 x 150) ------------------------------------------------

// The digit 0: once round its ring from the top, anticlockwise, a little past the start.
inline const Strokes kTracingZero = {{{75, 112.5}, {66.2, 109.7}, {58.7, 101.7}, {53.8, 89.7}, {52, 75.5}, {53.8, 61.3}, {58.7, 49.3}, {66.2, 41.3}, {75, 38.5}, {83.8, 41.3}, {91.3, 49.3}, {96.2, 61.3}, {98, 75.5}, {96.2, 89.7}, {91.3, 101.7}, {83.8, 109.7}, {75, 112.5}, {66.2, 109.7}}};
// The outlined circle: round the middle of its ring; the filled circle: just inside its edge.
inline const Strokes kTracingRing = {{{75, 140.5}, {49.9, 135.5}, {28.7, 121.3}, {14.5, 100.1}, {9.5, 75}, {14.5, 49.9}, {28.7, 28.7}, {49.9, 14.5}, {75, 9.5}, {100.1, 14.5}, {121.3, 28.7}, {135.5, 49.9}, {140.5, 75}, {135.5, 100.1}, {121.3, 121.3}, {100.1, 135.5}, {75, 140.5}, {49.9, 135.5}}};
inline const Strokes kTracingDisk = {{{75, 145}, {48.2, 139.7}, {25.5, 124.5}, {10.3, 101.8}, {5, 75}, {10.3, 48.2}, {25.5, 25.5}, {48.2, 10.3}, {75, 5}, {101.8, 10.3}, {124.5, 25.5}, {139.7, 48.2}, {145, 75}, {139.7, 101.8}, {124.5, 124.5}, {101.8, 139.7}, {75, 145}, {48.2, 139.7}}};

// ---- the letters of the dots-and-trace quiz (alphabet_set19, 40 x 44) -----------------------

// From the top right round anticlockwise to the bottom right.
inline const Strokes kSet19SmallC = {
    {{25, 28.3f}, {21, 29}, {18, 27.5f}, {16, 24.5f}, {15.7f, 21.6f}, {16, 18.5f}, {18, 16.2f}, {21, 15.5f}, {25, 16}}};
// The stem down, then the bowl from the top of the stem round clockwise.
inline const Strokes kSet19SmallP = {{{14.4f, 33}, {14.4f, 10.5f}},
                                     {{14.4f, 31},
                                      {18, 32.5f},
                                      {22, 32},
                                      {25, 29.5f},
                                      {25.8f, 25.5f},
                                      {24.5f, 21},
                                      {21, 18.5f},
                                      {17, 18.5f},
                                      {14.6f, 20}}};

// ---- the filled shapes (90 x 90), traced round just inside their edge --------------------------

// Once round from the top, anticlockwise, a little past the start.
inline const Strokes kShapeCircle = {{{45, 86},
                                      {24.5, 80.5},
                                      {9.5, 65.5},
                                      {4, 45},
                                      {9.5, 24.5},
                                      {24.5, 9.5},
                                      {45, 4},
                                      {65.5, 9.5},
                                      {80.5, 24.5},
                                      {86, 45},
                                      {80.5, 65.5},
                                      {65.5, 80.5},
                                      {45, 86},
                                      {35, 85}}};

// ---- doodles ------------------------------------------------------------------------------------

// A doodle across a character from the top left of its box: a triangle (down the left side, out to
// the middle of the right side and back) and a cross over the box.
inline Strokes triangleAndCross(float left, float bottom, float right, float top) {
    const cocos2d::Vec2 topLeft(left, top), bottomLeft(left, bottom), topRight(right, top),
        bottomRight(right, bottom), middleRight(right, (top + bottom) / 2);
    return {{topLeft, bottomLeft, middleRight, topLeft}, {topLeft, bottomRight}, {topRight, bottomLeft}};
}

// The strokes of the picture at `path` (matched by the end of the path, from a '/'), or null when none are written
// down.
inline const Strokes* writtenStrokes(const std::string& path) {
    static const struct {
        const char* picture;
        const Strokes* strokes;
    } table[] = {
        {"tracing/capital_alphabets/a.png", &kCapitalA}, {"tracing/spanish/a.png", &kCapitalA},
        {"tracing/capital_alphabets/b.png", &kCapitalB}, {"tracing/capital_alphabets/c.png", &kCapitalC},
        {"tracing/capital_alphabets/e.png", &kCapitalE}, {"tracing/small_alphabets/a.png", &kSmallA},
        {"tracing/small_alphabets/g.png", &kSmallG},     {"tracing/small_alphabets/b.png", &kSmallB},
        {"tracing/small_alphabets/d.png", &kSmallD},     {"tracing/small_alphabets/q.png", &kSmallQ},     {"tracing/numbers/5.png", &kDigit5},
        {"tracing/cursive_alphabets/l.png", &kCursiveL}, {"tracing/cursive_alphabets/a.png", &kCursiveA},
        {"tracing/hindi/ka.png", &kHindiKa},
        {"tracing/numbers/1.png", &kDigit1},             {"tracing/numbers/8.png", &kDigit8},
        {"tracing/hindi/a.png", &kHindiA},
        {"alphabet_set31_x_large_a.png", &kBoardA},      {"alphabet_set31_x_large_c.png", &kBoardC},
        {"alphabet_set31_x_large_t.png", &kBoardT},      {"shapes/shape_set16/circle.png", &kShapeCircle},
        {"alphabet_set33_x_large_a.png", &kWordA},       {"alphabet_set33_x_large_c.png", &kWordC},
        {"alphabet_set33_x_large_t.png", &kWordT},
        {"number_set31_x_large_0.png", &kBoardZero},     {"numbers/number_set28/0.png", &kTileZero},
        {"tracing/numbers/0.png", &kTracingZero},      {"tracing/shapes/circle.png", &kTracingRing},
        {"tracing/shape_2/circle.png", &kTracingDisk},
        {"alphabet_set19/c.png", &kSet19SmallC},         {"alphabet_set19/p.png", &kSet19SmallP},
    };
    for (const auto& row : table) {
        const std::string end = row.picture;
        if (path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0 &&
            (path.size() == end.size() || path[path.size() - end.size() - 1] == '/'))
            return row.strokes;
    }
    return nullptr;
}

// Strokes in a sprite's picture points brought to world points, with a point at least every `step`
// points so that no finger move is longer.
inline std::vector<Polyline> strokesInWorld(cocos2d::Sprite* sprite, const Strokes& strokes, float step) {
    std::vector<Polyline> out;
    if (!sprite) return out;
    for (const Polyline& stroke : strokes) {
        Polyline world{sprite->convertToWorldSpace(stroke.front())};
        for (size_t i = 1; i < stroke.size(); ++i) {
            const cocos2d::Vec2 from = sprite->convertToWorldSpace(stroke[i - 1]),
                                to = sprite->convertToWorldSpace(stroke[i]);
            const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(to) / step)));
            for (int m = 1; m <= moves; ++m) world.push_back(from + (to - from) * (static_cast<float>(m) / moves));
        }
        out.push_back(std::move(world));
    }
    return out;
}

// The strokes of the character a sprite shows (found by its picture's path), in world points, with a
// point at least every `step` points so that no finger move is longer; empty when the picture's
// strokes are not written down here.
inline std::vector<Polyline> writtenStrokesInWorld(cocos2d::Sprite* sprite, float step) {
    const Strokes* strokes = sprite && sprite->getTexture() ? writtenStrokes(sprite->getTexture()->getPath()) : nullptr;
    return strokes ? strokesInWorld(sprite, *strokes, step) : std::vector<Polyline>();
}

}  // namespace curiola::test
