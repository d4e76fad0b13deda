#pragma once
#include <string>

#include "q/QButton.h"

// The daily-bonus button with its tan label.
class ButtonDaily : public QButton {
public:
    // width -1: 670 design units; with setWidth false the skin keeps its own width.
    explicit ButtonDaily(float width = -1, const std::string& align = "center", bool setWidth = true);
};
