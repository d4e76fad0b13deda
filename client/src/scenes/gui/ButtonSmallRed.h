#pragma once
#include "q/QButton.h"

// The small red badge button (room numbers). Its hover look is the plain skin, which is also
// what it shows while disabled; its resting look is the "-hover" skin.
class ButtonSmallRed : public QButton {
public:
    // width 0: 60 design units; size -1: the app's FONT_SIZE1.
    explicit ButtonSmallRed(float width = 0, double size = -1);
};
