#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/ThreeSliceImage.h"

// An amount with a chip icon: a seat's bet line and stack line, the pot holder, the flying
// bets and the win chips. Kind 2 has the pill background.
class BetHolder : public zem::Container {
public:
    using Ptr = std::shared_ptr<BetHolder>;
    static constexpr uint32_t kKeepColour = 11;

    BetHolder(int32_t kind, const std::string& align = "center", float backgroundAlpha = 0, int32_t iconKind = -1,
              uint32_t labelColour = kKeepColour);

    // Stores the amount and shows it as a short sum ("$1.5K").
    void setBet(int32_t amount);
    // Shows a plain decimal amount (the bets gathered into the pot).
    void setPlainAmount(int32_t amount);

    int32_t value = 0;
    std::shared_ptr<zem::TextField> label;
    std::shared_ptr<zem::Quad> base;
    std::shared_ptr<zem::ThreeSliceImage> background;
    std::shared_ptr<zem::Image> icon;
};
