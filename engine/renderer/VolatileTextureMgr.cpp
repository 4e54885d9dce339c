#include "renderer/VolatileTextureMgr.h"

#include <cstring>
#include <unordered_map>

#include "base/Log.h"
#include "platform/Image.h"

namespace cocos2d {

struct VolatileTextureMgr::Entry {
    enum class Kind { FILE, DATA, RENDER_TARGET } kind = Kind::DATA;
    std::string path;
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
};

namespace {

std::unordered_map<Texture2D*, VolatileTextureMgr::Entry>& entries() {
    static std::unordered_map<Texture2D*, VolatileTextureMgr::Entry> map;
    return map;
}

}  // namespace

void VolatileTextureMgr::addImageTexture(Texture2D* texture, const std::string& imageFileName) {
    if (!texture) return;
    Entry& e = entries()[texture];
    e.kind = Entry::Kind::FILE;
    e.path = imageFileName;
    e.rgba.clear();
    e.rgba.shrink_to_fit();
    e.width = texture->getPixelsWide();
    e.height = texture->getPixelsHigh();
}

void VolatileTextureMgr::addDataTexture(Texture2D* texture, const unsigned char* rgba, int width, int height) {
    if (!texture) return;
    Entry& e = entries()[texture];
    e.path.clear();
    e.width = width;
    e.height = height;
    if (rgba) {
        e.kind = Entry::Kind::DATA;
        e.rgba.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    } else {
        e.kind = Entry::Kind::RENDER_TARGET;
        e.rgba.clear();
    }
}

void VolatileTextureMgr::updateDataTexture(Texture2D* texture, const unsigned char* rgba, int x, int y, int width,
                                           int height) {
    auto it = entries().find(texture);
    if (!rgba || it == entries().end() || it->second.kind != Entry::Kind::DATA) return;
    Entry& e = it->second;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > e.width || y + height > e.height) return;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&e.rgba[(static_cast<size_t>(y + row) * static_cast<size_t>(e.width) + static_cast<size_t>(x)) * 4],
                    rgba + static_cast<size_t>(row) * rowBytes, rowBytes);
}

void VolatileTextureMgr::removeTexture(Texture2D* texture) { entries().erase(texture); }

bool VolatileTextureMgr::releasePixels(Texture2D* texture) {
    auto it = entries().find(texture);
    if (it == entries().end() || it->second.kind != Entry::Kind::FILE || it->second.path.empty()) return false;
    if (texture->_deferred || texture->_name == 0 || texture->_pixelsWide <= 0) return false;
    texture->releaseGLTexture();
    texture->_deferred = true;
    texture->_opaque = false;
    texture->_opaqueRects.clear();
    texture->_hasContentRect = false;
    texture->_lateCreationTried = false;
    return true;
}

size_t VolatileTextureMgr::getTextureCount() { return entries().size(); }

bool VolatileTextureMgr::rebuild(Texture2D* texture, const Entry& e) {
    switch (e.kind) {
        case Entry::Kind::FILE:
            return texture->uploadPngFile(e.path);  // logs why it fails
        case Entry::Kind::DATA:
            return texture->upload(e.rgba.data(), e.width, e.height);
        case Entry::Kind::RENDER_TARGET:
            return texture->upload(nullptr, e.width, e.height);
    }
    return false;
}

void VolatileTextureMgr::reloadAllTextures() {
    for (auto& [texture, e] : entries()) {
        texture->forgetGLTexture();
        // A file texture that was never drawn stays deferred: it is decoded when first drawn.
        if (texture->isDeferred()) {
            texture->_lateCreationTried = false;
            continue;
        }
        rebuild(texture, e);
    }
}

bool VolatileTextureMgr::reloadTexture(Texture2D* texture) {
    auto it = entries().find(texture);
    if (it == entries().end()) return false;
    texture->forgetGLTexture();
    return rebuild(texture, it->second);
}

}  // namespace cocos2d
