#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

class Image;
class Texture2D;

// Textures by key (the full path of their file). One instance per process; Director::getTextureCache()
// answers it. Removing a texture only drops the cache's reference: sprites that use it keep drawing.
//
// Asynchronous loads read and decode the file on one worker thread; the texture is made and the
// callback runs on the render thread, through Scheduler::performFunctionInCocosThread (at the end of
// a later frame's scheduler tick). A path that is already cached, or is loaded by addImage meanwhile,
// answers the cached texture.
class TextureCache : public Ref {
public:
    static TextureCache* getInstance();
    // Drops every texture and stops the worker (pending loads are abandoned).
    static void destroyInstance();

    // The texture of an image file, loaded once. Null when the file is missing or not a picture (the
    // file or image code logs one line).
    Texture2D* addImage(const std::string& filepath);
    // A texture from the image's pixels, stored under `key`; an existing texture of that key wins.
    Texture2D* addImage(Image* image, const std::string& key);

    // The callback receives the texture, or null when the file could not be loaded.
    void addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback);
    void addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback,
                       const std::string& callbackKey);
    // Drops the callbacks of pending loads (of that key, or all); the loads still fill the cache.
    void unbindImageAsync(const std::string& callbackKey);
    void unbindAllImageAsync();

    // By key as stored, or by a file name that resolves to a stored full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    std::string getTextureFilePath(Texture2D* texture) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    // Decodes the file again into the existing texture (false when it is not cached or fails).
    bool reloadTexture(const std::string& filepath);

    size_t getTextureCount() const { return _textures.size(); }
    std::string getCachedTextureInfo() const;

    // Built-in 2x2 opaque white texture (empty sprites and untextured quads); never removed.
    Texture2D* getWhiteTexture();

private:
    struct AsyncLoad;

    TextureCache();
    ~TextureCache() override;

    std::string resolveKey(const std::string& path) const;
    void workerLoop();
    void finishAsync(const std::shared_ptr<AsyncLoad>& load);
    void stopWorker();

    std::unordered_map<std::string, Texture2D*> _textures;  // retained
    Texture2D* _whiteTexture = nullptr;

    // Async loading. _pendingLoads is render-thread only; the request queue is shared with the worker.
    std::vector<std::shared_ptr<AsyncLoad>> _pendingLoads;
    std::mutex _queueMutex;
    std::condition_variable _queueCondition;
    std::deque<std::shared_ptr<AsyncLoad>> _requests;
    std::thread _worker;
    bool _quit = false;
};

}  // namespace cocos2d
