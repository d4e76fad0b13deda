#pragma once
#include <array>
#include <memory>

#include "display/Container.h"
#include "display/Image.h"
#include "q/tween/QTween.h"
#include "q/tween/QTweenHandle.h"

// The countdown badge's clock: a face, two turning hands and six dots that pulse in turn.
class GameTimer : public zem::Container {
public:
    using Ptr = std::shared_ptr<GameTimer>;
    GameTimer();

    // One drawn frame: the hands turn, and every 13 frames the next dot pulses.
    void onUpdate();

    std::shared_ptr<zem::Image> face, longHand, shortHand;
    std::array<std::shared_ptr<zem::Image>, 6> dots;
    std::array<QTweenHandle, 6> pulses;  // each dot's pulse, replayed; removed with the clock
    double step = 0;
    int nextDot = 0;
};
