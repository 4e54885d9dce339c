#pragma once

#include <string>
#include <vector>

#include "renderer/Texture2D.h"

namespace cocos2d {

// Remembers how every live texture was made so that reloadAllTextures() can rebuild them after the GL
// context was lost: textures of image files are decoded again from the file, textures made from pixels
// keep a copy of their RGBA pixels, render targets are reallocated (their contents are gone).
// Texture2D registers itself; TextureCache marks its textures as coming from a file, which drops the
// pixel copy. Render thread only.
class VolatileTextureMgr {
public:
    static void addImageTexture(Texture2D* texture, const std::string& imageFileName);
    // Keeps a copy of `rgba` (width × height × 4 bytes); null registers a render target.
    static void addDataTexture(Texture2D* texture, const unsigned char* rgba, int width, int height);
    // Writes a width × height block of RGBA pixels at (x, y) into the copy a texture made from pixels
    // keeps. A texture of a file or a render target keeps no copy: nothing changes for it.
    static void updateDataTexture(Texture2D* texture, const unsigned char* rgba, int x, int y, int width, int height);
    static void removeTexture(Texture2D* texture);
    // A texture of a picture file lets go of its pixels (its GL object) and becomes deferred again:
    // the file is decoded anew when the texture is next drawn. False, and nothing changes, for a
    // texture that has no file to come back from (pixels, render targets) or holds no pixels now.
    static bool releasePixels(Texture2D* texture);

    // Recreates every registered texture's GL object in the current context, with its pixels and
    // sampling parameters. The old GL names are forgotten, not deleted.
    static void reloadAllTextures();
    // Recreates one texture's GL object the same way (false when it is not registered or fails).
    static bool reloadTexture(Texture2D* texture);

    static size_t getTextureCount();

    struct Entry;

private:
    static bool rebuild(Texture2D* texture, const Entry& e);
};

}  // namespace cocos2d
