/*
 * Parses the picture tracing quiz's JSON into nested plain records. parseTracingQuizData reads the
 * top-level fields, and the small readers descend from sets to objects to images, each returning
 * its record by value for the parent's list. Lists keep the order of the file, and a missing
 * number takes the default given where it is read.
 */
#include "games/literacy/TracingQuizData.h"

#include "games/literacy/TracingReaderSupport.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;
using TracingReaders::forEachEntry;

namespace {

// Passed down to each nested walk, so a bad entry at a lower level is logged under the parser's
// name too, e.g. "parseTracingQuizData: entry 2 of "imageSet" is not an object, skipped".
const char* const kReader = "parseTracingQuizData";

TracingQuizImage readImage(const CSJsonDictionary& d) {
    TracingQuizImage image;
    image.img = d.getItemStringValue("img");
    image.type = d.getItemStringValue("type");
    image.x = d.getItemIntValue("x", 0);
    image.y = d.getItemIntValue("y", 0);
    image.sx = d.getItemIntValue("sx", 0);
    image.sy = d.getItemIntValue("sy", 0);
    image.zIndex = d.getItemIntValue("zIndex", 0);
    return image;
}

TracingQuizObject readObject(const CSJsonDictionary& d) {
    TracingQuizObject object;
    object.background = d.getItemStringValue("background");
    object.sound = d.getItemStringValue("sound");
    forEachEntry(d, "imageSet", kReader, [&](const CSJsonDictionary& e) { object.imageSet.push_back(readImage(e)); });
    return object;
}

TracingQuizSet readSet(const CSJsonDictionary& d) {
    TracingQuizSet set;
    set.quizType = d.getItemStringValue("quizType");
    set.question = d.getItemStringValue("question");
    set.bgMusic = d.getItemStringValue("bgMusic");
    forEachEntry(d, "objects", kReader, [&](const CSJsonDictionary& e) { set.objects.push_back(readObject(e)); });
    return set;
}

Schema::ColorBoardSchema readColorEntry(const CSJsonDictionary& d) {
    Schema::ColorBoardSchema entry;
    entry.colorCode = d.getItemStringValue("colorCode");  // a number comes back as its text
    entry.src_img = d.getItemStringValue("src_img");
    entry.x = static_cast<float>(d.getItemIntValue("x", 0));
    entry.y = static_cast<float>(d.getItemIntValue("y", 0));
    entry.rotation = static_cast<float>(d.getItemIntValue("rotation", 0));
    // Scale alone is read as a double, so a value such as 0.75 keeps its fraction; x, y and
    // rotation are read as integers and widened to float.
    entry.scale = static_cast<float>(d.getItemDoubleValue("scale", 1.0));
    entry.action = d.getItemStringValue("action");
    return entry;
}

}  // namespace

void* parseTracingQuizData(CSJsonDictionary& root) {
    auto* data = new TracingQuizData();
    data->directory = root.getItemStringValue("directory");
    data->titleBGColor = root.getItemStringValue("titleBGColor");
    data->isFullBleed = root.getItemBoolvalue("isFullBleed", false);
    // This only logs. The walk below then runs zero times, and the record is still returned with
    // its other fields filled.
    if (root.getArrayItemCount("sets") == 0) cocos2d::log("%s: the file has no sets", kReader);
    forEachEntry(root, "sets", kReader, [&](const CSJsonDictionary& e) { data->sets.push_back(readSet(e)); });
    forEachEntry(root, "colorSets", kReader,
                 [&](const CSJsonDictionary& e) { data->colorSets.push_back(readColorEntry(e)); });
    return data;
}

}  // namespace Quiz
}  // namespace QvApp
