#pragma once
#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "ui/TouchClaim.h"

namespace zem::test {

// A headless stage with a pointer that keeps its own clock.
struct UiStage {
    Stage::Ptr stage = Stage::create(800, 600);
    double now = 1.0;

    UiStage() { TouchClaim::reset(); }
    void press(float x, float y, int id = 0) { stage->touchBegan(id, x, y, now); }
    void move(float x, float y, int id = 0, double dt = 0.016) {
        now += dt;
        stage->touchMoved(id, x, y, now);
    }
    void release(float x, float y, int id = 0, double dt = 0.016) {
        now += dt;
        stage->touchEnded(id, x, y, now);
    }
    void tap(float x, float y, int id = 0) {
        press(x, y, id);
        release(x, y, id);
        now += 1.0;  // far enough apart not to count as a double tap
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            now += dt;
            EnterFrameEvent e(dt);
            stage->dispatchEvent(e);
        }
    }
    void key(Key k, bool shift = false, bool ctrl = false) { stage->keyDown(k, 0, shift, ctrl, false); }
    void type(const std::string& s) { stage->textInput(s); }
};

// A skin that is easy to tell apart.
inline Quad::Ptr skin(uint32_t color, float w = 100, float h = 40) { return Quad::create(w, h, color); }

}  // namespace zem::test
