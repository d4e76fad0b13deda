#pragma once
#include "display/Container.h"
#include "q/QLabel.h"

// The copyright line at the bottom of the loading, welcome and login screens.
class Copyright : public zem::Container {
public:
    Copyright();
    // Fills in the sign and the line.
    void onSetText();

    QLabel::Ptr sign;
    QLabel::Ptr text;
};
