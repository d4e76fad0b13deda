#pragma once
#include "q/QButton.h"

// An underlined text link of a form.
class ActionLink : public QButton {
public:
    ActionLink();
};
