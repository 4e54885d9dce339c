#pragma once

#include <map>
#include <set>
#include <string>

#include "utils/Utilities.h"

namespace QvApp {
namespace Common {

struct ScreenResource;

// Texts by id (json/texts/<language>.json), audio files by id (json/audio/audio_map.json) and the
// screen-class folders pictures are looked up in. Files are read on first use.
class ResourceLoader {
public:
    static ResourceLoader* getInstance();

    // "" (and one log line per id) for an unknown id.
    std::string getLocString(const std::string& id);
    // The audio file of an id. Something that is already a path (has a "/" or a file extension)
    // comes back unchanged; "" for an unknown id (one log line per id) or "".
    std::string getAudio(const std::string& id);
    // Same fill rule as Utilities::format.
    template <typename... Args>
    std::string format(const std::string& tmpl, const Args&... values) {
        return Utilities::format(tmpl, values...);
    }
    bool isEnMarket();
    // Language of the texts: the device's language when a text file exists for it, else "en".
    std::string getLanguage();

    // The screen class for a frame height: up to 600 "iphone", up to 900 "ipad", above "ipadhd".
    static const ScreenResource* pickScreenResource(float frameHeight);
    // Pictures are looked up in the class folder; one design point shows as (class height / 320)
    // pixels of the picture.
    static void applyScreenResource(const ScreenResource& resource);

    // Forgets what was read (tests; language change).
    void reset();

private:
    ResourceLoader() = default;
    void loadTexts();
    void loadAudio();

    bool _textsLoaded = false;
    bool _audioLoaded = false;
    std::string _language;
    std::map<std::string, std::string> _texts;
    std::map<std::string, std::string> _audio;
    std::set<std::string> _reported;
};

}  // namespace Common
}  // namespace QvApp
