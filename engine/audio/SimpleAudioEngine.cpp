#include "audio/SimpleAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace CocosDenshion {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
// Decoded effects kept for the next play, in bytes of samples (about 45 s of 44.1 kHz stereo). Past
// it the effects played longest ago and not sounding now are freed; they decode again when asked for.
constexpr size_t kEffectCacheBytes = 8u << 20;

SimpleAudioEngine* s_instance = nullptr;

int toMixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

struct SimpleAudioEngine::Impl {
    // One entry per mixer channel: which effect id plays there and its own gain.
    struct Channel {
        unsigned int id = 0;
        float gain = 1.0f;
    };

    bool sdlAudioInit = false;
    bool open = false;
    bool reportedClosed = false;
    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, CachedChunk> chunks;
    size_t chunkBytes = 0;
    uint64_t useClock = 0;
    std::vector<Channel> channels;
    unsigned int nextId = 1;

    Mix_Music* music = nullptr;
    std::string musicPath;
    bool musicLoop = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    Impl() { openDevice(); }

    ~Impl() {
        if (open) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        for (auto& kv : chunks) Mix_FreeChunk(kv.second.chunk);
        chunks.clear();
        chunkBytes = 0;
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        if (open) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (sdlAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool tryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        sdlAudioInit = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInit = false;
        return false;
    }

    void openDevice() {
        if (!tryOpen()) {
            // No usable sound card (CI, containers): the dummy driver consumes the mix silently,
            // so playback state, channels and volumes still behave as on real hardware.
            cocos2d::log("SimpleAudioEngine: no audio device (%s), using the dummy driver", SDL_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!tryOpen()) {
                cocos2d::log("SimpleAudioEngine: cannot open audio: %s", SDL_GetError());
                return;
            }
        }
        open = true;
        // The mixer marks a paused channel with the SDL tick count at pause time, and a count of 0
        // reads as "not paused"; SDL's tick count starts at 0 when SDL is first initialised, so a
        // pause in the first millisecond would be lost. Let the clock leave 0 first.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
        int got = Mix_Init(wanted);
        if ((got & wanted) != wanted) {
            cocos2d::log("SimpleAudioEngine: some decoders unavailable: %s", Mix_GetError());
        }
        channels.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    }

    bool ready(const char* what) {
        if (open) return true;
        if (!reportedClosed) {
            cocos2d::log("SimpleAudioEngine::%s: audio is unavailable", what);
            reportedClosed = true;
        }
        return false;
    }

    // Full path through the search paths; "" when missing (FileUtils has logged it).
    static std::string resolve(const char* path, const char* what) {
        if (!path || !*path) {
            cocos2d::log("SimpleAudioEngine::%s: empty file name", what);
            return {};
        }
        return cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    }

    Mix_Chunk* chunkFor(const char* path, const char* what) {
        std::string full = resolve(path, what);
        if (full.empty()) return nullptr;
        auto it = chunks.find(full);
        if (it != chunks.end()) {
            it->second.lastUse = ++useClock;
            return it->second.chunk;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
        if (!chunk) {
            cocos2d::log("SimpleAudioEngine::%s: cannot decode %s: %s", what, full.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks.emplace(full, CachedChunk{chunk, ++useClock});
        chunkBytes += chunk->alen;
        trimChunks(chunk);
        return chunk;
    }

    bool sounding(const Mix_Chunk* chunk) const {
        for (size_t ch = 0; ch < channels.size(); ++ch)
            if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == chunk) return true;
        return false;
    }

    // Frees the effects used longest ago, never `keep` nor one that sounds, until the cache fits.
    void trimChunks(const Mix_Chunk* keep) {
        while (chunkBytes > kEffectCacheBytes) {
            auto oldest = chunks.end();
            for (auto it = chunks.begin(); it != chunks.end(); ++it) {
                if (it->second.chunk == keep || sounding(it->second.chunk)) continue;
                if (oldest == chunks.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
            }
            if (oldest == chunks.end()) return;
            forget(oldest);
        }
    }

    void forget(std::unordered_map<std::string, CachedChunk>::iterator it) {
        chunkBytes -= std::min<size_t>(chunkBytes, it->second.chunk->alen);
        // Freeing a chunk halts every channel that plays it.
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }

    // A free channel, growing the pool when every channel is busy; -1 when the pool is at its cap.
    int freeChannel() {
        int ch = Mix_GroupAvailable(-1);
        if (ch >= 0) return ch;
        int count = Mix_AllocateChannels(-1);
        if (count >= kMaxChannels) return -1;
        count = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
        channels.resize(static_cast<size_t>(count));
        return Mix_GroupAvailable(-1);
    }

    // The channel an effect id still owns, or -1 when it ended or was replaced.
    int channelOf(unsigned int id) const {
        if (id == 0 || !open) return -1;
        for (size_t i = 0; i < channels.size(); ++i) {
            if (channels[i].id == id) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
        }
        return -1;
    }

    bool loadMusic(const char* path, const char* what) {
        std::string full = resolve(path, what);
        if (full.empty()) return false;
        if (music && musicPath == full) return true;
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
            musicPath.clear();
        }
        music = Mix_LoadMUS(full.c_str());
        if (!music) {
            cocos2d::log("SimpleAudioEngine::%s: cannot decode %s: %s", what, full.c_str(), Mix_GetError());
            return false;
        }
        musicPath = full;
        return true;
    }
};

// The device opened ahead, while it is still opening; taken over by the first getInstance().
std::future<SimpleAudioEngine*>& opening() {
    static std::future<SimpleAudioEngine*> f;
    return f;
}
std::mutex s_openingMutex;

void SimpleAudioEngine::openInBackground() {
    std::lock_guard<std::mutex> lock(s_openingMutex);
    if (s_instance || opening().valid()) return;
    opening() = std::async(std::launch::async, [] { return new SimpleAudioEngine(); });
}

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!s_instance) {
        std::lock_guard<std::mutex> lock(s_openingMutex);
        s_instance = opening().valid() ? opening().get() : new SimpleAudioEngine();
    }
    return s_instance;
}

void SimpleAudioEngine::end() {
    std::lock_guard<std::mutex> lock(s_openingMutex);
    if (opening().valid()) delete opening().get();
    delete s_instance;
    s_instance = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() : _impl(new Impl()) {}

SimpleAudioEngine::~SimpleAudioEngine() { delete _impl; }

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) {
    if (!_impl->ready("preloadBackgroundMusic")) return;
    _impl->loadMusic(filePath, "preloadBackgroundMusic");
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    if (!_impl->ready("playBackgroundMusic")) return;
    if (!_impl->loadMusic(filePath, "playBackgroundMusic")) return;
    _impl->musicLoop = loop;
    Mix_VolumeMusic(toMixVolume(_impl->musicVolume));
    if (Mix_PlayMusic(_impl->music, loop ? -1 : 0) != 0) {
        cocos2d::log("SimpleAudioEngine::playBackgroundMusic: cannot play %s: %s", filePath, Mix_GetError());
    }
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!_impl->open) return;
    Mix_HaltMusic();
    if (releaseData && _impl->music) {
        Mix_FreeMusic(_impl->music);
        _impl->music = nullptr;
        _impl->musicPath.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (_impl->open) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (_impl->open) Mix_ResumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    // Restart the current track from its beginning; this works for every format, where seeking
    // does not.
    if (!_impl->open || !_impl->music || !Mix_PlayingMusic()) return;
    Mix_HaltMusic();
    Mix_PlayMusic(_impl->music, _impl->musicLoop ? -1 : 0);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return _impl->open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float SimpleAudioEngine::getBackgroundMusicVolume() { return _impl->musicVolume; }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    _impl->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_impl->open) Mix_VolumeMusic(toMixVolume(_impl->musicVolume));
}

float SimpleAudioEngine::getEffectsVolume() { return _impl->effectsVolume; }

void SimpleAudioEngine::setEffectsVolume(float volume) {
    _impl->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!_impl->open) return;
    for (size_t i = 0; i < _impl->channels.size(); ++i) {
        const auto& c = _impl->channels[i];
        if (c.id != 0) Mix_Volume(static_cast<int>(i), toMixVolume(_impl->effectsVolume * c.gain));
    }
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float /*pitch*/, float pan, float gain) {
    if (!_impl->ready("playEffect")) return 0;
    Mix_Chunk* chunk = _impl->chunkFor(filePath, "playEffect");
    if (!chunk) return 0;
    int ch = _impl->freeChannel();
    if (ch < 0) {
        cocos2d::log("SimpleAudioEngine::playEffect: all %d channels busy, %s dropped", kMaxChannels, filePath);
        return 0;
    }
    gain = std::clamp(gain, 0.0f, 1.0f);
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Volume and panning are set before the chunk starts so no sample plays at a stale level.
    Mix_Volume(ch, toMixVolume(_impl->effectsVolume * gain));
    auto left = static_cast<Uint8>(255.0f * (pan <= 0.0f ? 1.0f : 1.0f - pan) + 0.5f);
    auto right = static_cast<Uint8>(255.0f * (pan >= 0.0f ? 1.0f : 1.0f + pan) + 0.5f);
    Mix_SetPanning(ch, left, right);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        cocos2d::log("SimpleAudioEngine::playEffect: cannot play %s: %s", filePath, Mix_GetError());
        return 0;
    }
    unsigned int id = _impl->nextId++;
    if (_impl->nextId == 0) _impl->nextId = 1;
    _impl->channels[static_cast<size_t>(ch)] = {id, gain};
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    int ch = _impl->channelOf(soundId);
    if (ch >= 0) Mix_Pause(ch);
}

void SimpleAudioEngine::pauseAllEffects() {
    if (_impl->open) Mix_Pause(-1);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    int ch = _impl->channelOf(soundId);
    if (ch >= 0) Mix_Resume(ch);
}

void SimpleAudioEngine::resumeAllEffects() {
    if (_impl->open) Mix_Resume(-1);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    int ch = _impl->channelOf(soundId);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _impl->channels[static_cast<size_t>(ch)].id = 0;
}

void SimpleAudioEngine::stopAllEffects() {
    if (!_impl->open) return;
    Mix_HaltChannel(-1);
    for (auto& c : _impl->channels) c.id = 0;
}

void SimpleAudioEngine::preloadEffect(const char* filePath) {
    if (!_impl->ready("preloadEffect")) return;
    _impl->chunkFor(filePath, "preloadEffect");
}

void SimpleAudioEngine::unloadEffect(const char* filePath) {
    if (!_impl->open) return;
    if (!filePath || !cocos2d::FileUtils::getInstance()->isFileExist(filePath)) return;
    std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(filePath);
    auto it = _impl->chunks.find(full);
    if (it == _impl->chunks.end()) return;
    _impl->forget(it);
}

bool SimpleAudioEngine::isEffectPlaying(unsigned int soundId) { return _impl->channelOf(soundId) >= 0; }

size_t SimpleAudioEngine::getCachedEffectBytes() const { return _impl->chunkBytes; }

bool SimpleAudioEngine::isEffectPaused(unsigned int soundId) {
    int ch = _impl->channelOf(soundId);
    return ch >= 0 && Mix_Paused(ch);
}

}  // namespace CocosDenshion
