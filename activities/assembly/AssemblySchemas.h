#pragma once
// The set files of the letter, car and ship assembly activities and the letter activity's object
// file, as read from JSON.

#include <memory>
#include <string>
#include <vector>

namespace QvApp {
namespace Services {
class CSJsonDictionary;
}

namespace Playfold {

// One part of a set: a fixed piece of the picture, or (isShadow) a part the child drags onto its
// shadow at (x, y).
struct AssemblyPartSchema {
    std::string objectId;
    std::string name;
    std::string imageUri;
    std::string type;           // "tyre": the tyre sound on match
    std::string dropAudioFile;  // sound file on match; empty: the usual drop sound
    float w = 0, h = 0;
    float x = 0, y = 0;
    int zorder = 1;
    std::vector<std::string> animationType;  // "frameAnimation", "rotate", "blink", "bouncing"
    std::vector<std::string> frames;
    float rotateBy = 0;
    float frameInterval = 0.2f;
    float rotationAngle = 0;
    float bounceX = 0, bounceY = 0;
    bool isShadow = false;
    bool flipX = false, flipY = false;
};

struct AssemblySetSchema {
    std::string name, type, suffix;
    std::string background;
    std::string finishSoundEffect;
    std::string flag;
    float flagX = 0, flagY = 0;
    std::vector<AssemblyPartSchema> partsList;
};

// How each activity reads its set files.
struct AssemblyReadOptions {
    bool readTypeAndDropSound = true;  // cars and ships name them; letters do not
    bool readFlag = true;              // ships have no flag
    float xAdjustment = 0;             // added to every part's x and to the flag's x
    std::string forcedDropAudioFile;   // ships: one drop sound for every part
};

// The set in the dictionary (missing keys take their defaults).
std::unique_ptr<AssemblySetSchema> parseAssemblySet(const Services::CSJsonDictionary& dict, const AssemblyReadOptions& options);
// The set file at `path`, or null (with a log line) when it is missing or is not JSON.
std::unique_ptr<AssemblySetSchema> loadAssemblySet(const std::string& path, const AssemblyReadOptions& options);

struct AlphabetObjectSchema {
    std::string objectId;  // "alphabet_" + the letter
    std::string imageUri;
    std::string name;
    std::string audioSrc1, audioSrc2, audioSrc3;
    float w = 0, h = 0;
    int frameCount = 1;
    std::vector<std::string> frameList;
};

struct AlphabetObjectSetSchema {
    std::string name, type, suffix;
    std::vector<std::unique_ptr<AlphabetObjectSchema>> objectList;

    // The first object with that id, or null.
    const AlphabetObjectSchema* find(const std::string& objectId) const;
};

std::unique_ptr<AlphabetObjectSetSchema> parseAlphabetObjectSet(const Services::CSJsonDictionary& dict);
std::unique_ptr<AlphabetObjectSetSchema> loadAlphabetObjectSet(const std::string& path);

}  // namespace Playfold
}  // namespace QvApp
