#pragma once
#include "scenes/login/Box.h"

// Ask for a password reset by e-mail or user name.
class ResetBox : public Box {
public:
    ResetBox();
    void onSetText();

    std::shared_ptr<Input> inpUserName;
    std::shared_ptr<ActionLink> actionLoginArea, actionLogin;
};
