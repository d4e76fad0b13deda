/*
 * Assembles the reset form, with a single input and two links, from the parts of Box; the texts in
 * onSetText follow the order in which the constructor adds them.
 */
#include "scenes/login/ResetBox.h"

#include "q/Q.h"
#include "scenes/gui/ButtonGreen.h"

ResetBox::ResetBox() {
    setParts(std::make_shared<ButtonGreen>(), Q::getTexture("icon-reset"));
    inpUserName = addInput(std::make_shared<Input>("-full", Q::getTexture("icon-email")));
    actionLoginArea = std::make_shared<ActionLink>();
    addAction(actionLoginArea);
    actionLogin = std::make_shared<ActionLink>();
    addAction(actionLogin);
}

void ResetBox::onSetText() {
    _onSetText(Q::text("RESET_LOWERCASE"), Q::text("RESET"), {Q::text("EMAIL")},
               {Q::text("REMEMBER_ACTION"), Q::text("THEN_GOTO_LOGIN_ACTION")});
}
