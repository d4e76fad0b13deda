#pragma once
#include "q/QButton.h"

// The brown button of the sign-in screens. The type picks the face: 1 light, 2 bold, 3 extra bold.
class ButtonBrown : public QButton {
public:
    explicit ButtonBrown(int type = 1);
};
