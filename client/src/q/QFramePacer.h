#pragma once
#include <cmath>

#include "display/EnterFrameEvent.h"

// Paces frame-counted work by the clock: turns the time a drawn frame took into the nominal
// frames (60 a second) it stands for, so that tweens and the turn timer run as long at 30 frames
// a second, or at 144, as at 60. A frame that measured no time (the first, or a test's frame on
// a clock that stands still) counts as one.
class QFramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // The most a single frame catches up (a stall of a quarter of a second).
    static constexpr int kMaxFrames = 15;

    // The nominal frames due for a drawn frame of `seconds`; the rest carries to the next.
    int frames(double seconds) {
        if (!(seconds > 0)) return 1;
        carry_ += seconds;
        // To the nearest frame, the difference carried on: frames of 16 and 17 ms are one each,
        // not one, none and two.
        int n = static_cast<int>(std::floor(carry_ / kFrameSeconds + 0.5));
        if (n > kMaxFrames) {
            carry_ = 0;
            return kMaxFrames;
        }
        carry_ -= n * kFrameSeconds;
        return n;
    }

    // The nominal frames due for a frame event (one for any other event).
    int frames(const zem::Event& e) {
        const auto* frame = zem::EnterFrameEvent::from(e);
        return frames(frame ? frame->passedTime() : 0.0);
    }
    void reset() { carry_ = 0; }

private:
    double carry_ = 0;
};
