#pragma once
#include "q/QButton.h"

// The big red call-to-action button (quick play).
class ButtonRed : public QButton {
public:
    explicit ButtonRed(float width);
};
