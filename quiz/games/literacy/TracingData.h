#pragma once

// The blackboard tracing quiz's tracing data ("json/tracing_data/<name>.json"): for each character
// id, an ordered list of points in the coordinates of the character's tracing sprite (origin at
// its lower-left corner), where the candies appear once the trace is accepted.

#include <map>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Quiz {

// Character id -> its points in file order. Of two entries with the same id the first stays.
using TracingData = std::map<std::string, std::vector<cocos2d::Vec2>>;

// One candy of the blackboard quiz, kept with its sprite: the first frame, where it sits and its
// five frames.
struct CandyData {
    std::string image;
    cocos2d::Vec2 position;
    std::vector<std::string> frames;
};

// The parser callback: a new TracingData (never null; the caller owns it). A missing or empty
// "positions" array gives an empty map; a point's missing "x" or "y" is 0.
void* parseTracingData(Services::CSJsonDictionary& root);

// The file at `path` through the data controller with parseTracingData. A missing or malformed
// file gives an empty map (and a log line): the quiz then shows no candies.
TracingData loadTracingData(const std::string& path);

// The points of one character; an empty list (and a log line) when the data has no entry for it.
std::vector<cocos2d::Vec2> candyPositionsFor(const TracingData& data, const std::string& id);

}  // namespace Quiz
}  // namespace QvApp
