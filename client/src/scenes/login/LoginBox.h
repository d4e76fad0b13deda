#pragma once
#include "scenes/login/Box.h"

// Sign in with e-mail or user name and password.
class LoginBox : public Box {
public:
    LoginBox();
    void onSetText();

    std::shared_ptr<Input> inpUserName, inpPassword;
    std::shared_ptr<ActionLink> actionLoginArea, actionForgot, actionRegister;
};
