#pragma once
#include <array>
#include <memory>

#include "display/Container.h"
#include "display/Image.h"

// The star burst over a winning seat. Entry point: `VictoryStars::create()` starts the burst at
// once; the seat adds the result at its centre (Cell::victoryBurst). Sixteen stars fly out in a
// ring, then fall and fade; the container stays where it was put once they have faded.
class VictoryStars : public zem::Container {
public:
    using Ptr = std::shared_ptr<VictoryStars>;
    static constexpr int COUNT = 16;
    static constexpr double DISTANCE = 240;  // design units from the centre

    static Ptr create();
    VictoryStars();

    std::array<zem::Image::Ptr, COUNT> stars;

private:
    void start();
};
