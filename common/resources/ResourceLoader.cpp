/*
 * Resolves text and audio ids through JSON maps and points the engine's picture lookup at one of
 * three screen-class folders. A text lookup settles the language first, because the language names
 * the file to read; the audio map is the same for every language. Both maps, the language and the
 * set of ids already logged live in one shared instance until reset() clears them together. The
 * screen part is static and touches none of that state: pickScreenResource chooses a class and
 * applyScreenResource installs it in the engine.
 */
#include "resources/ResourceLoader.h"

#include <vector>

#include <memory>

#include "base/Director.h"
#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/ResourceFile.h"
#include "platform/FileUtils.h"
#include "services/AppManager.h"
#include "services/DeviceInfoBase.h"
#include "services/PlatformInteropBase.h"

namespace QvApp {
namespace Common {

namespace {
// Divides a class height to give the content scale factor: a class height of 640 would give 640 /
// 320 = 2 picture pixels per design point.
const float kDesignHeight = 320.0f;

// Each failure logs and returns with out untouched, so a bad file leaves the map empty and later
// lookups miss instead of failing.
void readMap(const std::string& path, const char* member, std::map<std::string, std::string>& out) {
    std::string text;
    if (!readResourceText(path, text)) {
        cocos2d::log("ResourceLoader: \"%s\" not found", path.c_str());
        return;
    }
    Services::CSJsonDictionary root;
    if (!root.initWithDescription(text)) {
        cocos2d::log("ResourceLoader: \"%s\" is not valid JSON", path.c_str());
        return;
    }
    // The unique_ptr takes over the returned dictionary and frees it on every way out.
    std::unique_ptr<Services::CSJsonDictionary> m(root.getSubDictionary(member));
    if (!m) {
        cocos2d::log("ResourceLoader: \"%s\" has no \"%s\" object", path.c_str(), member);
        return;
    }
    m->forEachMember([&out](const std::string& k, const Services::CSJsonDictionary& v) { out[k] = v.getItemStringValue(""); });
}
}  // namespace

ResourceLoader* ResourceLoader::getInstance() {
    // Never deleted, so code that runs during static destruction can still use it.
    static ResourceLoader* instance = new ResourceLoader();
    return instance;
}

// The flags must go together with the maps: a map emptied while its flag stays true would never be
// read again, and every id would be unknown. Emptying _reported lets a missing id be logged once
// more.
void ResourceLoader::reset() {
    _textsLoaded = _audioLoaded = false;
    _language.clear();
    _texts.clear();
    _audio.clear();
    _reported.clear();
}

std::string ResourceLoader::getLanguage() {
    if (_language.empty()) {
        std::string lang = Services::AppManager::get()->getDeviceInfo()->getLang();
        Utilities::tolower(lang);
        // A device language of "FR" becomes "fr" and is kept if json/texts/fr.json exists;
        // otherwise "en" is stored. The result is never empty, so the device and the file system
        // are asked once until reset().
        _language = !lang.empty() && cocos2d::FileUtils::getInstance()->isFileExist("json/texts/" + lang + ".json")
                        ? lang
                        : "en";
    }
    return _language;
}

void ResourceLoader::loadTexts() {
    if (_textsLoaded) return;
    // Set before reading, so a missing or broken file is tried and logged once, not on every
    // lookup.
    _textsLoaded = true;
    readMap("json/texts/" + getLanguage() + ".json", "texts", _texts);
}

void ResourceLoader::loadAudio() {
    if (_audioLoaded) return;
    _audioLoaded = true;
    readMap("json/audio/audio_map.json", "audio", _audio);
}

std::string ResourceLoader::getLocString(const std::string& id) {
    loadTexts();
    auto it = _texts.find(id);
    if (it != _texts.end()) return it->second;
    // insert().second is true only the first time an id is added. The "text:" prefix keeps a text
    // id apart from an equal audio id in the shared set.
    if (!id.empty() && _reported.insert("text:" + id).second)
        cocos2d::log("ResourceLoader::getLocString: no text \"%s\"", id.c_str());
    return "";
}

std::string ResourceLoader::getAudio(const std::string& id) {
    if (id.empty()) return "";
    size_t slash = id.find('/');
    size_t dot = id.rfind('.');
    // The difference counts the dot itself, so an extension has at most four characters: "pop.mp3"
    // gives 7 - 3 = 4 and comes back as is, while "a.longer" gives 8 - 1 = 7 and is looked up. A
    // leading dot does not start an extension.
    if (slash != std::string::npos || (dot != std::string::npos && id.size() - dot <= 5 && dot > 0)) return id;
    loadAudio();
    auto it = _audio.find(id);
    if (it != _audio.end()) return it->second;
    if (_reported.insert("audio:" + id).second) cocos2d::log("ResourceLoader::getAudio: no audio \"%s\"", id.c_str());
    return "";
}

bool ResourceLoader::isEnMarket() { return getLanguage() == "en"; }

const ScreenResource* ResourceLoader::pickScreenResource(float frameHeight) {
    if (frameHeight <= 600.0f) return &PlatformInteropBase::SmallScreen;
    if (frameHeight <= 900.0f) return &PlatformInteropBase::MediumScreen;
    return &PlatformInteropBase::LargeScreen;
}

void ResourceLoader::applyScreenResource(const ScreenResource& resource) {
    // The pack keeps every picture once per screen class under a folder of its own at its root
    // (<root>/ipad/common/...), while the engine's resolution order looks for the class folder
    // next to the file (<root>/common/.../ipad/x.png). So each search path is preceded by its own
    // class folder; a path that already is a class folder is left out, so calling this again for
    // another class swaps the folders instead of stacking them.
    auto* files = cocos2d::FileUtils::getInstance();
    const std::string classFolders[] = {PlatformInteropBase::SmallScreen.folder,
                                        PlatformInteropBase::MediumScreen.folder,
                                        PlatformInteropBase::LargeScreen.folder};
    auto isClassFolder = [&](const std::string& path) {
        for (const std::string& folder : classFolders) {
            // The slashes on both sides make only a whole folder name match, so a path ending in
            // "/ipadhd/" is not taken for "/ipad/".
            const std::string tail = "/" + folder + "/";
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    };
    std::vector<std::string> plain;
    for (const std::string& path : files->getSearchPaths())
        if (!isClassFolder(path)) plain.push_back(path);
    std::vector<std::string> paths;
    for (const std::string& path : plain) {
        std::string base = path;
        if (!base.empty() && base.back() != '/') base += '/';
        paths.push_back(base + resource.folder + "/");
    }
    // The plain paths stay behind the class folders: a picture of the chosen class wins, and files
    // that have no class copy, such as the JSON maps, are still found.
    paths.insert(paths.end(), plain.begin(), plain.end());
    files->setSearchPaths(paths);
    files->setSearchResolutionsOrder({resource.folder});
    cocos2d::Director::getInstance()->setContentScaleFactor(resource.height / kDesignHeight);
}

}  // namespace Common
}  // namespace QvApp
