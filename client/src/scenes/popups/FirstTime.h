#pragma once
#include "scenes/popups/PopupType2.h"

// The welcome-bonus notice of a new account. Opening: Popups::showFirstTime().
class FirstTime : public PopupType2 {
public:
    FirstTime();
};
