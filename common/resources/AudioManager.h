#pragma once

#include <functional>
#include <string>

namespace QvApp {
namespace Services {

// Sounds by id or by file, and one background track at a time. Fire and forget: a missing id or
// file plays nothing. The sound and music switches mute effects / music and are kept in the user
// store ("common_soundEnabled", "common_musicEnabled").
class AudioManager {
public:
    static AudioManager* getInstance();

    // An id (through ResourceLoader::getAudio) or a path.
    void playAudioFromId(const std::string& idOrPath);
    void playAudioFromFile(const std::string& path);
    unsigned int playEffect(const std::string& pathOrAudio, bool loop = false);
    // Stops the previous question sound before playing this one.
    void playQuestionEffect(const std::string& audio);

    void playBackgroundMusicFromId(const std::string& id, float volume = 1.0f);
    void playBackgroundMusicFromFile(const std::string& path, float volume = 1.0f);
    void playBackgroundMusic(const std::string& file, float volume = 1.0f);

    void stopAllBackgroundAudio();
    void stopAllSoundEffects();
    void stopAllAudio();
    void pauseAllBackgroundAudio();
    void resumeAllBackgroundAudio();

    bool isSoundOn();
    void setSoundOn(bool on);
    bool isMusicOn();
    void setMusicOn(bool on);

    const std::string& getCurrentMusic() const { return _music; }

    // Test hook: called with every sound asked for, before the sound switches are consulted: an
    // effect as the caller named it (id or path), a background track by its file (music true).
    // Null removes it.
    using SoundRequestHook = std::function<void(const std::string& idOrPath, bool music)>;
    static void setSoundRequestHook(SoundRequestHook hook);

private:
    AudioManager() = default;
    std::string resolve(const std::string& idOrPath);

    std::string _music;
    float _musicVolume = 1.0f;
    unsigned int _questionSound = 0;
};

}  // namespace Services
}  // namespace QvApp
