#include "renderer/VolatileTextureMgr.h"

#include <unordered_map>

#include "base/Log.h"
#include "platform/Image.h"

namespace cocos2d {

namespace {

struct Entry {
    enum class Kind { FILE, DATA, RENDER_TARGET } kind = Kind::DATA;
    std::string path;
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
};

std::unordered_map<Texture2D*, Entry>& entries() {
    static std::unordered_map<Texture2D*, Entry> map;
    return map;
}

// Image pixels as RGBA8888 (an image without alpha has 3 bytes per pixel).
std::vector<unsigned char> imageToRGBA(const Image& image) {
    const size_t count = static_cast<size_t>(image.getWidth()) * static_cast<size_t>(image.getHeight());
    std::vector<unsigned char> out(count * 4);
    const unsigned char* src = image.getData();
    if (!src) return {};
    if (image.hasAlpha()) {
        out.assign(src, src + count * 4);
    } else {
        for (size_t i = 0; i < count; ++i) {
            out[i * 4 + 0] = src[i * 3 + 0];
            out[i * 4 + 1] = src[i * 3 + 1];
            out[i * 4 + 2] = src[i * 3 + 2];
            out[i * 4 + 3] = 255;
        }
    }
    return out;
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

void VolatileTextureMgr::removeTexture(Texture2D* texture) { entries().erase(texture); }

size_t VolatileTextureMgr::getTextureCount() { return entries().size(); }

namespace {

bool rebuild(Texture2D* texture, const Entry& e, bool (*upload)(Texture2D*, const unsigned char*, int, int)) {
    switch (e.kind) {
        case Entry::Kind::FILE: {
            Image image;
            if (!image.initWithImageFile(e.path)) {
                log("VolatileTextureMgr: cannot reload '%s'", e.path.c_str());
                return false;
            }
            std::vector<unsigned char> rgba = imageToRGBA(image);
            return upload(texture, rgba.empty() ? nullptr : rgba.data(), image.getWidth(), image.getHeight());
        }
        case Entry::Kind::DATA:
            return upload(texture, e.rgba.data(), e.width, e.height);
        case Entry::Kind::RENDER_TARGET:
            return upload(texture, nullptr, e.width, e.height);
    }
    return false;
}

}  // namespace

bool VolatileTextureMgr::uploadPixels(Texture2D* texture, const unsigned char* rgba, int width, int height) {
    return texture->upload(rgba, width, height);
}

void VolatileTextureMgr::reloadAllTextures() {
    for (auto& [texture, e] : entries()) {
        texture->forgetGLTexture();
        rebuild(texture, e, &VolatileTextureMgr::uploadPixels);
    }
}

bool VolatileTextureMgr::reloadTexture(Texture2D* texture) {
    auto it = entries().find(texture);
    if (it == entries().end()) return false;
    texture->forgetGLTexture();
    return rebuild(texture, it->second, &VolatileTextureMgr::uploadPixels);
}

}  // namespace cocos2d
