#pragma once
#include "scenes/login/Box.h"

// Register a new account: user name, e-mail and password.
class RegisterBox : public Box {
public:
    RegisterBox();
    void onSetText();

    std::shared_ptr<Input> inpUserName, inpEmail, inpPassword;
    std::shared_ptr<ActionLink> actionLogin, actionLoginArea, actionForgot;
};
