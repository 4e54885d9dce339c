/*
 * Plays effects and one looping background track through the cocos engine, subject to two switches
 * kept in the user's settings. A request is reported to the hook, checked against its switch and
 * then passed to the engine; effect names are resolved to a file on the way. The current track is
 * remembered while music is off, which lets setMusicOn start it later.
 */
#include "resources/AudioManager.h"

#include "audio/SimpleAudioEngine.h"
#include "resources/ResourceLoader.h"
#include "storage/DataStore.h"

namespace QvApp {
namespace Services {

namespace {
CocosDenshion::SimpleAudioEngine* engine() { return CocosDenshion::SimpleAudioEngine::getInstance(); }
Storage::DataStore* settings() { return Storage::DataStoreManager::getInstance()->getUser(); }

// A function-local static is built on first use, so a hook can be set even during static
// initialisation.
AudioManager::SoundRequestHook& soundRequestHook() {
    static AudioManager::SoundRequestHook hook;
    return hook;
}
void reportRequest(const std::string& idOrPath, bool music) {
    if (soundRequestHook() && !idOrPath.empty()) soundRequestHook()(idOrPath, music);
}
}  // namespace

void AudioManager::setSoundRequestHook(SoundRequestHook hook) { soundRequestHook() = std::move(hook); }

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();
    return instance;
}

std::string AudioManager::resolve(const std::string& idOrPath) {
    return idOrPath.empty() ? std::string() : Common::ResourceLoader::getInstance()->getAudio(idOrPath);
}

void AudioManager::playAudioFromId(const std::string& idOrPath) { playEffect(idOrPath, false); }

void AudioManager::playAudioFromFile(const std::string& path) { playEffect(path, false); }

// Returns the engine's sound id, or 0 when nothing resolves or sound is off.
unsigned int AudioManager::playEffect(const std::string& pathOrAudio, bool loop) {
    reportRequest(pathOrAudio, false);
    std::string path = resolve(pathOrAudio);
    if (path.empty() || !isSoundOn()) return 0;
    return engine()->playEffect(path.c_str(), loop);
}

// Zero means no question sound to stop. A muted request stores 0 as well.
void AudioManager::playQuestionEffect(const std::string& audio) {
    if (_questionSound) engine()->stopEffect(_questionSound);
    _questionSound = playEffect(audio, false);
}

// Resolved first, so the hook sees the file. An empty result leaves the current track playing.
void AudioManager::playBackgroundMusicFromId(const std::string& id, float volume) {
    playBackgroundMusic(resolve(id), volume);
}

void AudioManager::playBackgroundMusicFromFile(const std::string& path, float volume) { playBackgroundMusic(path, volume); }

void AudioManager::playBackgroundMusic(const std::string& file, float volume) {
    reportRequest(file, true);
    if (file.empty()) return;
    _musicVolume = volume;
    // Asking again for the playing track only changes its volume, without restarting it.
    if (file == _music && engine()->isBackgroundMusicPlaying()) {
        engine()->setBackgroundMusicVolume(volume);
        return;
    }
    _music = file;
    if (!isMusicOn()) return;  // kept, so switching music on starts it
    engine()->setBackgroundMusicVolume(volume);
    engine()->playBackgroundMusic(file.c_str(), true);
}

// Forgetting the track keeps setMusicOn from bringing it back.
void AudioManager::stopAllBackgroundAudio() {
    _music.clear();
    engine()->stopBackgroundMusic();
}

void AudioManager::stopAllSoundEffects() {
    // The stored id is dropped so the next question does not try to stop a sound already ended
    // here.
    _questionSound = 0;
    engine()->stopAllEffects();
}

void AudioManager::stopAllAudio() {
    stopAllSoundEffects();
    stopAllBackgroundAudio();
}

// Pauses running effects too, not just the music.
void AudioManager::pauseAllBackgroundAudio() {
    engine()->pauseBackgroundMusic();
    engine()->pauseAllEffects();
}

void AudioManager::resumeAllBackgroundAudio() {
    engine()->resumeBackgroundMusic();
    engine()->resumeAllEffects();
}

bool AudioManager::isSoundOn() { return settings()->getBoolKey("common_soundEnabled", true); }

// Switching off cuts running effects; switching on replays none of them.
void AudioManager::setSoundOn(bool on) {
    settings()->setKey("common_soundEnabled", on ? "true" : "false", -1);
    if (!on) stopAllSoundEffects();
}

bool AudioManager::isMusicOn() { return settings()->getBoolKey("common_musicEnabled", true); }

void AudioManager::setMusicOn(bool on) {
    settings()->setKey("common_musicEnabled", on ? "true" : "false", -1);
    if (!on) {
        // Stops the engine directly because stopAllBackgroundAudio would also clear _music,
        // leaving nothing to start again.
        engine()->stopBackgroundMusic();
    } else if (!_music.empty() && !engine()->isBackgroundMusicPlaying()) {
        engine()->setBackgroundMusicVolume(_musicVolume);
        engine()->playBackgroundMusic(_music.c_str(), true);
    }
}

}  // namespace Services
}  // namespace QvApp
