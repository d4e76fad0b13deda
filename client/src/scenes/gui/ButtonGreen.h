#pragma once
#include "q/QButton.h"

// The green button of confirmations, registration and the guest entry. Type 1 uses the light
// face, types 2 and 3 the bold one.
class ButtonGreen : public QButton {
public:
    explicit ButtonGreen(int type = 2);
};
