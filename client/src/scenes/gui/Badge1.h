#pragma once
#include <string>

#include "q/QLabel.h"

// A small badge shape with a short black text, pinned to a button's corner.
class Badge1 : public QLabel {
public:
    explicit Badge1(const std::string& text);
};
