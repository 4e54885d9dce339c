/*
 * Keeps textures under string keys, one retained reference per entry, and hands out pointers the
 * caller does not own. A synchronous load reads just the file's header and leaves the pixels for
 * later. An asynchronous one passes an AsyncLoad through _requests to the worker, which decodes
 * it, and then through the scheduler to finishAsync, which makes the texture and runs the
 * callback. _queueMutex guards _requests and _quit; _textures and _pendingLoads have no lock and
 * belong to the render thread.
 */
#include "renderer/TextureCache.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "platform/StreamRead.h"
#include "renderer/Texture2D.h"
#include "renderer/VolatileTextureMgr.h"

namespace cocos2d {

// Shared by _pendingLoads, the request queue and the posted function, so it lives until the last
// of them lets go. The worker writes image before posting and does not touch the load afterwards,
// which is why the field needs no lock.
struct TextureCache::AsyncLoad {
    std::string fullPath;
    std::string callbackKey;
    std::function<void(Texture2D*)> callback;  // render thread only
    Image* image = nullptr;                    // set by the worker; null when decoding failed
};

namespace {

// Posted functions look this up again when they run, because the cache may have been destroyed
// while they waited in the scheduler.
TextureCache* s_instance = nullptr;

// Reads and decodes a PNG without FileUtils (the worker must not touch its search-path state).
Image* decodeFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("TextureCache::addImageAsync: cannot open \"%s\"", fullPath.c_str());
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!readWholeStream(in, bytes)) {
        log("TextureCache::addImageAsync: read error on \"%s\"", fullPath.c_str());
        return nullptr;
    }
    // The caller takes over the reference the new Image starts with; a failed decode gives it back
    // here.
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    if (!image->initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

TextureCache* TextureCache::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) TextureCache();
    return s_instance;
}

void TextureCache::destroyInstance() {
    if (s_instance) {
        // When this is the last reference the destructor runs here and blocks until the worker has
        // finished the file it is decoding.
        s_instance->release();
        s_instance = nullptr;
    }
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // Must come first: until the thread is joined it may still be writing load->image, which the
    // loop below releases.
    stopWorker();
    for (auto& load : _pendingLoads) {
        if (load->image) load->image->release();
        load->image = nullptr;
    }
    for (auto& entry : _textures) entry.second->release();
    if (_whiteTexture) _whiteTexture->release();
}

// An absolute path comes back unchecked, a relative one goes through the FileUtils lookup, and
// callers treat an empty result as not found.
std::string TextureCache::resolveKey(const std::string& path) const {
    if (path.empty()) return path;
    FileUtils* fileUtils = FileUtils::getInstance();
    if (fileUtils->isAbsolutePath(path)) return path;
    return fileUtils->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& filepath) {
    if (filepath.empty()) {
        log("TextureCache::addImage: empty file name");
        return nullptr;
    }
    const std::string fullPath = resolveKey(filepath);  // logs once when missing
    if (fullPath.empty()) return nullptr;
    // Looking up the resolved path lets different spellings of one file share a texture.
    auto it = _textures.find(fullPath);
    if (it != _textures.end()) return it->second;

    // Only the header is read now; the pixels are decoded when the texture is first drawn, so a
    // page that makes sprites for pictures it does not show (off screen, hidden) pays nothing for them.
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithImageFileDeferred(fullPath)) {  // logs why
        if (texture) texture->release();
        return nullptr;
    }
    // The map takes over the initial reference, so a caller that wants the texture to outlive its
    // removal from the cache must retain it.
    _textures.emplace(fullPath, texture);
    return texture;
}

// The key is stored exactly as given, without resolveKey, so it need not name a file.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithImage(image)) {
        if (texture) texture->release();
        return nullptr;
    }
    _textures.emplace(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback) {
    // The path as the caller spelled it becomes the callback key, so unbindImageAsync needs that
    // same spelling.
    addImageAsync(filepath, callback, filepath);
}

void TextureCache::addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback,
                                 const std::string& callbackKey) {
    const std::string fullPath = resolveKey(filepath);
    auto cached = fullPath.empty() ? _textures.end() : _textures.find(fullPath);
    auto load = std::make_shared<AsyncLoad>();
    load->fullPath = fullPath;
    load->callbackKey = callbackKey;
    load->callback = callback;
    // Registered even when there is nothing to decode, because finishAsync ignores a load it
    // cannot find in this list.
    _pendingLoads.push_back(load);
    if (fullPath.empty() || cached != _textures.end()) {
        // Nothing to decode: answer on the render thread like a finished load, never synchronously.
        Director::getInstance()->getScheduler()->performFunctionInCocosThread([load] {
            if (s_instance) s_instance->finishAsync(load);
        });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The thread starts with the first request that needs decoding and then serves all later
        // ones in order of arrival.
        if (!_worker.joinable()) {
            _quit = false;
            _worker = std::thread(&TextureCache::workerLoop, this);
        }
        _requests.push_back(load);
    }
    _queueCondition.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<AsyncLoad> load;
        {
            std::unique_lock<std::mutex> lock(_queueMutex);
            // The predicate is tested before sleeping and after each wake-up, so a request queued
            // before the wait began is not missed.
            _queueCondition.wait(lock, [this] { return _quit || !_requests.empty(); });
            if (_quit) return;
            load = _requests.front();
            _requests.pop_front();
        }
        // Runs with the mutex released, so the render thread can go on queueing while a file is
        // decoded.
        load->image = decodeFile(load->fullPath);
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        scheduler->performFunctionInCocosThread([load] {
            if (s_instance) s_instance->finishAsync(load);
        });
    }
}

// Two requests for one uncached file are both decoded: the first to arrive here creates the
// texture, the second finds it in _textures and just has its Image released.
void TextureCache::finishAsync(const std::shared_ptr<AsyncLoad>& load) {
    auto pending = std::find(_pendingLoads.begin(), _pendingLoads.end(), load);
    if (pending == _pendingLoads.end()) return;  // already finished or the cache was emptied
    _pendingLoads.erase(pending);

    Texture2D* texture = nullptr;
    if (!load->fullPath.empty()) {
        auto it = _textures.find(load->fullPath);
        if (it != _textures.end()) {
            texture = it->second;
        } else if (load->image) {
            texture = new (std::nothrow) Texture2D();
            if (texture && texture->initWithImage(load->image)) {
                texture->setPath(load->fullPath);
                VolatileTextureMgr::addImageTexture(texture, load->fullPath);
                _textures.emplace(load->fullPath, texture);
            } else if (texture) {
                texture->release();
                texture = nullptr;
            }
        }
    }
    if (load->image) {
        load->image->release();
        load->image = nullptr;
    }
    // Comes last, when the load is off the pending list and the texture is stored, so the callback
    // can itself call the cache.
    if (load->callback) load->callback(texture);
}

// Compares the key text, not the resolved path, and clears each match. The load stays pending, so
// finishAsync still accepts it.
void TextureCache::unbindImageAsync(const std::string& callbackKey) {
    for (auto& load : _pendingLoads) {
        if (load->callbackKey == callbackKey) load->callback = nullptr;
    }
}

void TextureCache::unbindAllImageAsync() {
    for (auto& load : _pendingLoads) load->callback = nullptr;
}

void TextureCache::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Set under the mutex so that the change cannot fall between the worker's test of the
        // predicate and its sleep, which would lose the wake-up and hang the join.
        _quit = true;
        _requests.clear();
    }
    _queueCondition.notify_all();
    if (_worker.joinable()) _worker.join();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    FileUtils* fileUtils = FileUtils::getInstance();
    // Stored paths are absolute, so an absolute key that missed above has no other form to try.
    // Testing for the file first avoids the log line fullPathForFilename writes for a missing one.
    if (key.empty() || fileUtils->isAbsolutePath(key) || !fileUtils->isFileExist(key)) return nullptr;
    it = _textures.find(fileUtils->fullPathForFilename(key));
    return it != _textures.end() ? it->second : nullptr;
}

// A linear search by pointer that never dereferences the texture. The result is the stored key,
// which for addImage(Image*, key) may not be a path.
std::string TextureCache::getTextureFilePath(Texture2D* texture) const {
    for (const auto& entry : _textures) {
        if (entry.second == texture) return entry.first;
    }
    return "";
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        FileUtils* fileUtils = FileUtils::getInstance();
        if (key.empty() || fileUtils->isAbsolutePath(key) || !fileUtils->isFileExist(key)) return;
        it = _textures.find(fileUtils->fullPathForFilename(key));
        if (it == _textures.end()) return;
    }
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            // erase returns the next entry, so the loop steps forward itself just when nothing was
            // removed.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Pending loads are left alone and can fill the map again later; the white texture is held outside
// it and survives.
void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference; one sprite retaining the texture makes it 2
        // and keeps it. A pointer just returned by addImage and not yet retained counts as unused.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::reloadTexture(const std::string& filepath) {
    const std::string fullPath = resolveKey(filepath);
    auto it = _textures.find(fullPath);
    if (fullPath.empty() || it == _textures.end()) return false;
    // Decoding into a separate Image first leaves the texture untouched when the file fails. On
    // success the same Texture2D object is refilled, so its holders need no new pointer.
    Image image;
    if (!image.initWithImageFile(fullPath)) return false;
    if (!it->second->initWithImage(&image)) return false;
    VolatileTextureMgr::addImageTexture(it->second, fullPath);
    return true;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::ostringstream out;
    size_t bytes = 0;
    for (const auto& entry : _textures) {
        const Texture2D* t = entry.second;
        // Four bytes per pixel: 512 x 512 gives 1048576 bytes, printed as 1024 KB. A 10 x 10
        // texture prints 0 KB, but its 400 bytes still count in the total.
        const size_t size = static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4;
        bytes += size;
        // getName() may create a missing GL object, so with a context current this listing can
        // make a deferred texture decode its file.
        out << "\"" << entry.first << "\" rc=" << t->getReferenceCount() << " id=" << t->getName() << " "
            << t->getPixelsWide() << " x " << t->getPixelsHigh() << " => " << size / 1024 << " KB\n";
    }
    out << "TextureCache dumpDebugInfo: " << _textures.size() << " textures, for " << bytes / 1024 << " KB";
    return out.str();
}

Texture2D* TextureCache::getWhiteTexture() {
    // Kept out of _textures so the remove methods cannot reach it. After a failure the pointer is
    // null again and the next call retries.
    if (!_whiteTexture) {
        static const unsigned char kWhite[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                                        255, 255, 255, 255, 255, 255, 255, 255};
        _whiteTexture = new (std::nothrow) Texture2D();
        if (_whiteTexture &&
            !_whiteTexture->initWithData(kWhite, sizeof(kWhite), Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2))) {
            _whiteTexture->release();
            _whiteTexture = nullptr;
        }
    }
    return _whiteTexture;
}

}  // namespace cocos2d
