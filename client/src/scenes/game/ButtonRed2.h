#pragma once
#include <string>

#include "scenes/game/ButtonBrown2.h"

// The red action button (bet, raise, the right all-in).
class ButtonRed2 : public ButtonBrown2 {
public:
    explicit ButtonRed2(const std::string& text = "")
        : ButtonBrown2(text, "button-action-confirm", "button-action-confirm-hover") {}
};
