#pragma once
#include "scenes/popups/PopupType2.h"

// The invitation to a guest to sign in with Facebook; its button signs out and makes the next
// session open the Facebook sign-in. Opening: Popups::showGuest() (Settings::checkGuest does).
class Guest : public PopupType2 {
public:
    Guest();
    void onActionButton() override;

    QLabel::Ptr badge;
};
