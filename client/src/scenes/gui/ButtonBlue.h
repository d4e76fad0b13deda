#pragma once
#include "q/QButton.h"

// The small blue action button (shares, level-up).
class ButtonBlue : public QButton {
public:
    ButtonBlue();
};
