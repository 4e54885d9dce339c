/*
 * Builds one ColorQuizData from a JSON dictionary and answers questions about the result. The
 * three public readers all go through one parse routine and differ only in the Layout they hand
 * it. Parsing itself never refuses a file: whatever is absent turns into a default or an empty
 * list. isColorQuizPlayable is therefore the check that tells a usable file from an empty one, and
 * it has to run before the lists are indexed.
 */
#include "framework/ColorQuizData.h"

#include <memory>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;

namespace {

// Only Short leaves keys unread. WithQuizType reads all that Full reads and changes just the key
// that a set's id comes from.
enum class Layout { Full, Short, WithQuizType };

// Clamps before narrowing, because a bare cast to eight bits would wrap: 300 would become 44,
// while here it becomes 255, and -5 becomes 0. The image name serves the log line only.
uint8_t readColourByte(const CSJsonDictionary& entry, const char* key, const std::string& img) {
    const int value = entry.getItemIntValue(key, 0);
    if (value >= 0 && value <= 255) return static_cast<uint8_t>(value);
    const int clamped = value < 0 ? 0 : 255;
    cocos2d::log("colour quiz file: \"%s\" of image \"%s\" is %d, kept as %d", key, img.c_str(), value, clamped);
    return static_cast<uint8_t>(clamped);
}

// Calls `read` with each object entry of the array `key`; other entries are skipped with a log line.
template <class Read>
void forEachEntry(const CSJsonDictionary& parent, const char* key, Read read) {
    const int count = parent.getArrayItemCount(key);
    for (int i = 0; i < count; ++i) {
        // The entry is freed at the end of each turn, so `read` has to copy out what it needs and
        // keep no reference to it.
        std::unique_ptr<CSJsonDictionary> entry(parent.getSubItemFromArray(key, i));
        if (!entry) {
            cocos2d::log("colour quiz file: entry %d of \"%s\" is not an object, skipped", i, key);
            continue;
        }
        read(*entry);
    }
}

// The result travels as void* to fit the parser callback type, so the caller must cast it back to
// exactly ColorQuizData.
void* parse(CSJsonDictionary& root, Layout layout) {
    auto* data = new ColorQuizData();
    data->directory = root.getItemStringValue("directory");
    data->titleBGColor = root.getItemStringValue("titleBGColor");
    if (layout != Layout::Short) data->background = root.getItemStringValue("background");

    forEachEntry(root, "sets", [&](const CSJsonDictionary& entry) {
        ColorQuizSet set;
        set.id = entry.getItemStringValue(layout == Layout::WithQuizType ? "quizType" : "id");
        set.name = entry.getItemStringValue("name");
        set.bgImage = entry.getItemStringValue("bgImage");
        set.customKey1 = entry.getItemStringValue("customKey1");
        set.question = entry.getItemStringValue("question");
        set.bgMusic = entry.getItemStringValue("bgMusic");
        set.isFullBleed = entry.getItemBoolvalue("isFullBleed", false);
        data->sets.push_back(std::move(set));
    });

    forEachEntry(root, "objectsList", [&](const CSJsonDictionary& entry) {
        ColorQuizObject object;
        object.sound = entry.getItemStringValue("sound");
        forEachEntry(entry, "imgSet", [&](const CSJsonDictionary& item) {
            ColorQuizImage image;
            image.img = item.getItemStringValue("img");
            image.type = item.getItemStringValue("type");
            if (layout != Layout::Short) {
                image.background = item.getItemStringValue("background");
                image.animationType = item.getItemStringValue("animationType");
            }
            image.scale = item.getItemDoubleValue("scale", 1.0);
            image.zIndex = item.getItemIntValue("zIndex", 0);
            image.x = item.getItemIntValue("x", 0);
            image.y = item.getItemIntValue("y", 0);
            // The image name must already be read at this point, since readColourByte names it
            // when it reports a clamped value.
            image.r = readColourByte(item, "r", image.img);
            image.g = readColourByte(item, "g", image.img);
            image.b = readColourByte(item, "b", image.img);
            object.images.push_back(std::move(image));
        });
        data->objects.push_back(std::move(object));
    });

    forEachEntry(root, "colorSets", [&](const CSJsonDictionary& entry) {
        Schema::ColorBoardSchema board;
        // The file holds a number and the record holds text: 4 becomes "4", and a missing code
        // becomes "0".
        board.colorCode = std::to_string(entry.getItemIntValue("colorCode", 0));
        board.src_img = entry.getItemStringValue("src_img");
        if (layout != Layout::Short) board.colorValue = entry.getItemStringValue("colorValue");
        board.x = static_cast<float>(entry.getItemIntValue("x", 0));
        board.y = static_cast<float>(entry.getItemIntValue("y", 0));
        board.rotation = static_cast<float>(entry.getItemIntValue("rotation", 0));
        board.scale = static_cast<float>(entry.getItemDoubleValue("scale", 1.0));
        board.action = entry.getItemStringValue("action");
        data->colorSets.push_back(std::move(board));
    });
    return data;
}

}  // namespace

// Any type other than "number" counts as a picture, even an empty one. An object without images
// gives false.
bool ColorQuizObject::hasPicture() const {
    for (const ColorQuizImage& image : images)
        if (!image.isFillTarget()) return true;
    return false;
}

void* parseColorQuizData(CSJsonDictionary& root) { return parse(root, Layout::Full); }
void* parseColorQuizDataShort(CSJsonDictionary& root) { return parse(root, Layout::Short); }
void* parseColorQuizDataWithQuizType(CSJsonDictionary& root) { return parse(root, Layout::WithQuizType); }

// Stops at the first failing check, so one call logs at most one line. The palette is not
// examined: an empty colorSets does not make the answer false.
bool isColorQuizPlayable(const ColorQuizData& data, const std::string& quizName) {
    if (data.sets.empty()) {
        cocos2d::log("%s: the quiz file has no sets", quizName.c_str());
        return false;
    }
    if (data.objects.empty()) {
        cocos2d::log("%s: the quiz file has no objects", quizName.c_str());
        return false;
    }
    for (size_t i = 0; i < data.objects.size(); ++i) {
        if (!data.objects[i].hasPicture()) {
            // The number is the zero-based place in data.objects. Skipped file entries are not
            // counted, so it can be lower than the place in the file.
            cocos2d::log("%s: object %d has no picture", quizName.c_str(), static_cast<int>(i));
            return false;
        }
    }
    return true;
}

// Stricter than hasPicture: a picture of some other type passes there but is ignored here. After
// the short reader the answer is "" in every case, as that reader leaves animationType unread.
std::string firstPictureAnimationType(const ColorQuizObject& object) {
    for (const ColorQuizImage& image : object.images)
        if (image.type == "quiz") return image.animationType;
    return std::string();
}

}  // namespace Quiz
}  // namespace QvApp
