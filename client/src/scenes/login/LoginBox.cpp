/*
 * Assembles the sign-in form from the parts of Box. The constructor adds two inputs and three
 * links, and onSetText hands over their texts by position, so its lists must keep the order of
 * those calls.
 */
#include "scenes/login/LoginBox.h"

#include "q/Q.h"
#include "scenes/gui/ButtonBrown.h"

LoginBox::LoginBox() {
    setParts(std::make_shared<ButtonBrown>(2), Q::getTexture("icon-password"));
    inpUserName = addInput(std::make_shared<Input>("", Q::getTexture("icon-email")));
    inpPassword = addInput(std::make_shared<Input>("-scaled", Q::getTexture("icon-password"),
                                                   QProperties{{"scaleX", 0.5}, {"scaleY", 0.5}}, 1));
    actionLoginArea = std::make_shared<ActionLink>();
    addAction(actionLoginArea);
    actionForgot = std::make_shared<ActionLink>();
    addAction(actionForgot);
    // Without it a new player could not reach the register form from the welcome screen.
    actionRegister = std::make_shared<ActionLink>();
    addAction(actionRegister);
    // The focus chain is set in this one direction; the password field gets no successor here.
    inpUserName->setNextFocus(inpPassword);
}

void LoginBox::onSetText() {
    _onSetText(Q::text("LOGIN_LOWERCASE"), Q::text("LOGIN"), {Q::text("EMAIL"), Q::text("PASSWORD")},
               {Q::text("GOTO_LOGIN_ACTION"), Q::text("FORGOT_ACTION"), Q::text("REGISTER_LOWERCASE")});
}
