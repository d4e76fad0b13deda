#pragma once
#include <cstdint>
#include <memory>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"

// The table controls a game server may offer, in a small row just above the action bar: the
// local player's time bank. Hidden while the server has offered none of them.
class ControlsBar : public zem::Container {
public:
    using Ptr = std::shared_ptr<ControlsBar>;
    ControlsBar();

    // The reserve left (idle) or counting down (running); a negative value hides it.
    void showTimeBank(int32_t seconds, bool running);
    // Texts of the current language.
    void onSetText();
    // Its size in the stage's units, for the table's layout.
    float rowWidth() const;
    float rowHeight() const;

    std::shared_ptr<zem::Quad> bankBk;
    std::shared_ptr<zem::Image> bankIcon;
    std::shared_ptr<zem::TextField> txBank;
    int32_t bankSeconds = -1;
    bool bankRunning = false;
};
