/*
 * Assembles the sign-up form from the parts of Box. The constructor adds three inputs and three
 * links; onSetText matches texts to them by position, so a new field or link needs its text at the
 * same place in the list.
 */
#include "scenes/login/RegisterBox.h"

#include "q/Q.h"
#include "scenes/gui/ButtonGreen.h"

RegisterBox::RegisterBox() {
    setParts(std::make_shared<ButtonGreen>(), Q::getTexture("icon-user"));
    // Shared by the user and password icons; the e-mail icon is added without a scale.
    const QProperties half{{"scaleX", 0.5}, {"scaleY", 0.5}};
    inpUserName = addInput(std::make_shared<Input>("", Q::getTexture("icon-user"), half));
    inpEmail = addInput(std::make_shared<Input>("-middle", Q::getTexture("icon-email")));
    inpPassword = addInput(std::make_shared<Input>("-scaled", Q::getTexture("icon-password"), half, 1));
    actionLogin = std::make_shared<ActionLink>();
    addAction(actionLogin);
    actionLoginArea = std::make_shared<ActionLink>();
    addAction(actionLoginArea);
    actionForgot = std::make_shared<ActionLink>();
    addAction(actionForgot);
    inpUserName->setNextFocus(inpEmail);
    inpEmail->setNextFocus(inpPassword);
}

void RegisterBox::onSetText() {
    _onSetText(Q::text("REGISTER_LOWERCASE"), Q::text("REGISTER"),
               {Q::text("USERNAME"), Q::text("EMAIL_SIMPLE"), Q::text("PASSWORD")},
               {Q::text("ALREADY_ACCOUNT_ACTION"), Q::text("GOTO_LOGIN_ACTION"), Q::text("FORGOT_ACTION")});
}
