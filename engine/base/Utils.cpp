/*
 * Captures rendered frames from GL into images and files. captureScreen only queues a request;
 * processPendingCaptures later takes the whole queue, reads the framebuffer once and writes that
 * one image for each request. The reading goes through captureFramebufferImage, which picks the
 * rectangle, and readFramebuffer, which fetches the pixels and flips the rows. The queue has no
 * lock, so requests and processing must happen on the same thread.
 */
#include "base/Utils.h"

#include "base/Director.h"
#include "platform/GLView.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <utility>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Renderer.h"
#include "renderer/GLStateCache.h"

namespace cocos2d {
namespace utils {

namespace {

struct PendingCapture {
    std::function<void(bool, const std::string&)> callback;
    std::string filename;
};

std::vector<PendingCapture>& pendingCaptures() {
    // A function-local static is built on first use, so the queue doesn't depend on the
    // initialization order of other files.
    static std::vector<PendingCapture> captures;
    return captures;
}

}  // namespace

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename) {
    pendingCaptures().push_back({afterCaptured, filename});
}

bool readFramebuffer(int x, int y, int width, int height, std::vector<unsigned char>* rgba) {
    if (!rgba || width <= 0 || height <= 0 || !GL::isContextCurrent()) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
    // Rows must be packed tightly to fit bottomUp. With an alignment of 8, a width of 3 would pad
    // 12 bytes to 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // The output is touched only after the read succeeded; on failure the caller's vector keeps
    // its contents.
    rgba->resize(bottomUp.size());
    // GL returns the bottom row first. With height 3, output rows 0, 1, 2 come from source rows 2,
    // 1, 0.
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba->data() + static_cast<size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return true;
}

Image* captureFramebufferImage() {
    if (!GL::isContextCurrent()) return nullptr;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // On the screen the capture is the whole frame: a viewport may reach a pixel past the surface
    // when the design size does not divide the frame evenly.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLView* view = Director::getInstance()->getOpenGLView();
    if (view && Director::getInstance()->getRenderer()->isSurfaceFramebuffer(framebuffer)) {
        const Size frame = view->getFrameSize();
        viewport[0] = 0;
        viewport[1] = 0;
        viewport[2] = static_cast<GLint>(frame.width);
        viewport[3] = static_cast<GLint>(frame.height);
    }
    std::vector<unsigned char> pixels;
    if (!readFramebuffer(viewport[0], viewport[1], viewport[2], viewport[3], &pixels)) return nullptr;
    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), viewport[2], viewport[3], 8,
                                false)) {
        // Drops the reference from new, as the caller gets no image to release.
        image->release();
        return nullptr;
    }
    return image;
}

bool hasPendingCaptures() { return !pendingCaptures().empty(); }

void processPendingCaptures() {
    if (pendingCaptures().empty()) return;
    std::vector<PendingCapture> captures;
    // Emptying the shared queue first lets a callback call captureScreen again: the new request
    // waits for a later frame and can't disturb the loop below.
    captures.swap(pendingCaptures());
    Image* image = captureFramebufferImage();
    for (PendingCapture& capture : captures) {
        std::string path = capture.filename;
        FileUtils* fileUtils = FileUtils::getInstance();
        if (!fileUtils->isAbsolutePath(path)) path = fileUtils->getWritablePath() + path;
        // A failed capture leaves image null, so each request still gets its callback, with false.
        bool ok = image && image->saveToFile(path, true);
        if (!ok) log("utils::captureScreen: could not save the frame to '%s'", path.c_str());
        if (capture.callback) capture.callback(ok, path);
    }
    // Released after the loop because all requests share this image.
    if (image) image->release();
}

}  // namespace utils
}  // namespace cocos2d
