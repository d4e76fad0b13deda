/*
 * Offers three ways in: the login form, play as a guest, and Facebook. onCreate builds the
 * buttons, onResize places the Facebook one from the positions of the other two, and onClick
 * starts the chosen way. The login and guest choices act at once, while the Facebook one first
 * covers the screen with the waiting overlay.
 */
#include "scenes/Welcome.h"

#include "Settings.h"
#include "q/Q.h"
#include "scenes/Login.h"
#include "scenes/gui/ButtonBrown.h"
#include "scenes/gui/ButtonFacebook.h"
#include "scenes/gui/ButtonGreen.h"
#include "Screens.h"
#include "scenes/gui/StackFit.h"

Welcome::Welcome() : QScene("Welcome") {}

void Welcome::addIcon(const QButton::Ptr& button, const char* texture) {
    const float f = static_cast<float>(Q::assetsScaleFactor);
    button->setAlign("left");
    // The left padding makes the label start to the right of the icon.
    button->setPaddings(85 * f, 0, 0, 0);
    auto icon = zem::Image::create(Q::getTexture(texture));
    // Taps on the icon must count as taps on the button, because onClick compares the target with
    // the button itself.
    icon->setTouchable(false);
    // Half of the spare height serves for both axes: a button 100 high with an icon 60 high puts
    // it at 20, 20, with equal space above, below and to the left.
    const float gap = (button->buttonHeight() - icon->height()) / 2;
    icon->setPosition(gap, gap);
    button->addChild(icon);
}

void Welcome::onCreate() {
    const double s = Settings::isMobile() ? 1.4 : 1;
    background = zem::Image::create(Q::getTexture("background-floor-general"));
    background->setTouchable(false);
    addChild(background);
    veil = zem::Quad::create(1, 1, 0x000000);
    veil->setAlpha(0.55f);
    veil->setTouchable(false);
    addChild(addResponsiveChild(veil, {{"fullScreen", 1}}, 0));
    hostess = zem::Image::create(Q::getTexture("kv-girl-loading"));
    addChild(addResponsiveChild(hostess, {{"x", 0.5}, {"y", 0.37}, {"align", "cc"}}, s));
    logo = zem::Image::create(Q::getTexture("logo-zem-general"));
    addChild(addResponsiveChild(logo, {{"x", 0.5}, {"y", 0.52}, {"align", "cc"}}, s));

    btnLogin = std::make_shared<ButtonBrown>(2);
    addIcon(btnLogin, "icon-login-btn");
    // Aligned by its right edge at 0.495 while the next button starts at 0.505, which leaves one
    // hundredth of the stage width between them: 10 on a stage 1000 wide.
    addChild(addResponsiveChild(btnLogin, {{"x", 0.495}, {"y", 0.65}, {"align", "tr"}}, s));
    btnRegister = std::make_shared<ButtonGreen>(2);
    addIcon(btnRegister, "icon-register-btn");
    addChild(addResponsiveChild(btnRegister, {{"x", 0.505}, {"y", 0.65}}, s));
    btnFacebook = std::make_shared<ButtonFacebook>();
    addIcon(btnFacebook, "icon-facebook-btn");
    // It gets no position here; onResize sets one once the other buttons are laid out.
    addChild(addResponsiveChild(btnFacebook, {}, s));

    copyright = std::make_shared<Copyright>();
    addChild(addResponsiveChild(copyright, {{"x", 0.5}, {"y", 0.95}, {"align", "bc"}}, s));
}

void Welcome::onSetText() {
    btnLogin->setLabel(Q::text("LOGIN"));
    // Despite its name this button carries the guest label, and onClick connects directly instead
    // of opening the register form.
    btnRegister->setLabel(Q::text("GUEST_BUTTON"));
    btnFacebook->setLabel(Q::text("FACEBOOK"));
    copyright->onSetText();
}

void Welcome::onResize() {
    QScene::onResize();
    if (!background) return;
    background->setPosition(0, 0);
    background->setWidth(static_cast<float>(Q::stageWidth));
    background->setHeight(static_cast<float>(Q::stageHeight));
    // Repeats the horizontal gap vertically. With login at 200 and 295 wide and the second button
    // at 505, the gap is 10, and the Facebook button starts 10 below login. The base layout must
    // have run first.
    const float gap = btnRegister->x() - btnLogin->x() - btnLogin->width();
    btnFacebook->setPosition(btnLogin->x(), btnLogin->y() + btnLogin->height() + gap);
    // On a low stage the enlarged phone buttons would reach the copyright line: it moves down.
    const float H = static_cast<float>(Q::stageHeight);
    StackFit::fit({{btnLogin.get(), btnRegister.get(), btnFacebook.get()}, {copyright.get()}}, this, 0.02f * H, H,
                  0.01f * H);
}

void Welcome::onClick(const Target& target) {
    if (!target) return;
    if (target == btnLogin) {
        // The new scene starts with its forms hidden, so showLogin is needed to bring one up. If
        // the scene returned is not a Login, the cast gives null and the call is skipped.
        if (auto login = std::dynamic_pointer_cast<Login>(Q::changeScene("Login"))) login->showLogin();
    } else if (target == btnRegister) {
        Settings::directConnect("0", "0");
    } else if (target == btnFacebook) {
        // The overlay goes up and the buttons disappear before the login starts, so no second
        // choice can be made while it runs.
        Q::addScene("Waitting");
        btnLogin->setVisible(false);
        btnRegister->setVisible(false);
        btnFacebook->setVisible(false);
        screens().facebookLogin();
    }
}
