#pragma once

#include <cstddef>
#include <string>

namespace CocosDenshion {

// Background music and sound effects over SDL2_mixer.
//
// Music plays on the mixer's music stream (one track at a time); effects play on chunk channels
// and overlap freely (the channel pool grows when every channel is busy). Decoded effects are
// cached by full path, resolved through FileUtils' search paths, up to a bound in bytes: past it the
// effects played longest ago that are not sounding are freed (and decoded again when played). When no audio device can be
// opened, SDL's dummy driver is used so that every call still behaves the same, silently.
// A missing or undecodable file gives one log line and, for effects, the id 0.
//
// All calls belong on the render thread, except openInBackground().
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Starts opening the device on a thread of its own, so that a program can do its other start-up
    // work meanwhile (finding no sound card can take a tenth of a second); the first getInstance()
    // waits for it. Does nothing when the engine exists or is already opening.
    static void openInBackground();
    // Stops everything, frees every decoded sound and closes the device. getInstance() opens it again.
    static void end();

    void preloadBackgroundMusic(const char* filePath);
    void playBackgroundMusic(const char* filePath, bool loop = false);
    // releaseData frees the decoded track; otherwise it stays ready for the next play.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying();

    // Volumes are 0..1 (clamped).
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // Returns an id for stop/pause/resume, or 0 when the effect cannot be played.
    // pan is -1 (left) .. 1 (right); gain 0..1 scales the effects volume; pitch is accepted and
    // ignored (the mixer has no resampling per channel).
    unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* filePath);
    // Stops the effect's playing instances and frees its decoded data.
    void unloadEffect(const char* filePath);

    // Diagnostics for tests: whether an effect id is still sounding (true when paused too),
    // and whether that instance is paused.
    bool isEffectPlaying(unsigned int soundId);
    bool isEffectPaused(unsigned int soundId);
    // Bytes of decoded effects the cache holds (it keeps at most a few MB).
    size_t getCachedEffectBytes() const;

protected:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

private:
    struct Impl;
    Impl* _impl;
};

}  // namespace CocosDenshion
