#pragma once
#include <cstdint>
#include <memory>

#include "display/Bitmap.h"
#include "display/DrawList.h"

namespace zem {

// Turns a DrawList into pixels. The window uses the accelerated SDL renderer; the headless
// backend draws with SDL's software renderer into an offscreen surface.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the list (cleared to its colour) into the output.
    virtual void draw(const DrawList& list) = 0;
    // Shows the frame (window) or does nothing (offscreen).
    virtual void present() {}
    // Whether the output keeps showing the frame presented last until the next present. An
    // offscreen surface does; a window's swap chain need not (its buffers swap, and a present
    // may be lost to the window system without an expose), so the loop presents it again.
    virtual bool keepsPresentedFrame() const { return true; }
    // The pixels of the frame drawn last.
    virtual Bitmap readFrame() = 0;
    // Draws the list into a new bitmap of its size without touching the visible output.
    virtual Bitmap renderToBitmap(const DrawList& list) = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // For the headless backend: sets the offscreen size.
    virtual void resize(int, int) {}
    // The GPU lost its textures (device reset): every texture uploads again on next use.
    virtual void texturesLost() {}
    // Draw calls issued by the last draw().
    int drawCalls() const { return drawCalls_; }

    // A software renderer on an offscreen surface; needs no display.
    static std::unique_ptr<RenderBackend> createHeadless(int width, int height);

protected:
    int drawCalls_ = 0;
};

}  // namespace zem
