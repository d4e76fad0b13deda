#pragma once
#include <array>
#include <memory>

#include "display/Container.h"
#include "display/Image.h"

namespace gui {

// Three dots that slide through a clipped rectangle one after another, without end: the
// waiting sign of a picture that is still loading.
class Preloader : public zem::Container {
public:
    Preloader(float width, float height);

    // Brings circle i in from the left after i x delay seconds.
    void animate(int i, double delay = 0.07);
    // Sends circle i out on the right.
    void animate2(int i);

    std::array<zem::Image::Ptr, 3> circles;

private:
    float w_, h_;
    // Expires with the spinner: its tweens' callbacks check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gui
