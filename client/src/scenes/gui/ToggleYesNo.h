#pragma once
#include "q/QToggle.h"

// The yes/no switch of the settings and profile popups.
class ToggleYesNo : public QToggle {
public:
    ToggleYesNo();
};
