#pragma once
#include "q/QButton.h"

// The Facebook-blue button (sign-in, invites).
class ButtonFacebook : public QButton {
public:
    // width 0: 670 design units.
    explicit ButtonFacebook(float width = 0);
};
