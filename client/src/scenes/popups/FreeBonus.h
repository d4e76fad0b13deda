#pragma once
#include "scenes/popups/PopupType2.h"

// The notice of an unclaimed daily bonus; its button opens the bank on the chips tab.
// Opening: Popups::showFreeBonus().
class FreeBonus : public PopupType2 {
public:
    FreeBonus();
    void onActionButton() override;
};
