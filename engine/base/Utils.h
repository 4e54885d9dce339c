#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class Image;

namespace utils {

// Saves the next finished frame as a PNG (RGB, rows top first). A relative filename is put in the
// writable path. The capture runs when the view finishes the frame (in swapBuffers, before the
// buffers swap), then afterCaptured(succeeded, outputFile) runs on the render thread. Views without
// GL never finish a GL frame: their captures stay pending.
void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename);

// Reads a rectangle of the bound framebuffer now, (x, y) its bottom-left corner in pixels, into
// `rgba` as RGBA8888 with rows from the top down. False without a current context.
bool readFramebuffer(int x, int y, int width, int height, std::vector<unsigned char>* rgba);

// The whole viewport of the bound framebuffer as a new Image (RGBA, rows top first); the caller
// releases it. Null without a current context.
Image* captureFramebufferImage();

// Called by the GL views at the end of each frame, before the swap: performs the pending captures.
void processPendingCaptures();
// Whether a capture waits for the next finished frame.
bool hasPendingCaptures();

}  // namespace utils
}  // namespace cocos2d
