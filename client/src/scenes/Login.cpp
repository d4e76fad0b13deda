/*
 * Holds the login, register and password reset forms and shows one at a time. A button tap or
 * Enter leads to submit, which raises the waiting overlay, marks the button as busy and hands the
 * typed values to screens(). The answer comes back as a stage event: a refusal goes through
 * onServiceError to the red line, and an accepted reset request returns to the login form with a
 * notice. The forms start hidden, so whoever opens the scene must call showLogin or showRegister
 * after it is created.
 */
#include "scenes/Login.h"

#include <algorithm>

#include "Core.h"
#include "Settings.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "Screens.h"
#include "social/SocialEvents.h"
#include "ui/UiEvents.h"

Login::Login() : QScene("Login") {}

void Login::onCreate() {
    if (Q::stage) {
        // The boxes do not exist yet at this point. The lambda looks up loginBox through this when
        // the event arrives, so subscribing first works as long as no such event comes before
        // onCreate ends.
        events_ += Q::stage->addEventListener(SocialEvents::ON_LOGIN_ERROR,
                                              [this](zem::Event& e) { onServiceError(*loginBox, e); });
        events_ += Q::stage->addEventListener(SocialEvents::ON_REGISTER_ERROR,
                                              [this](zem::Event& e) { onServiceError(*registerBox, e); });
        events_ += Q::stage->addEventListener(SocialEvents::ON_FORGOT_ERROR,
                                              [this](zem::Event& e) { onServiceError(*resetBox, e); });
        events_ += Q::stage->addEventListener(SocialEvents::ON_FORGOT, [this](zem::Event&) {
            removeOverlays();
            // showLogin empties and places the message line, so the notice has to be set after it.
            // The line that carries errors serves for this notice too.
            showLogin();
            txError->setText(Q::text("FORGOT_EMAIL"));
            txError->setVisible(true);
        });
    }
    const double f = Q::assetsScaleFactor;
    const double s = Settings::isMobile() ? 1.4 : 1;
    background = zem::Image::create(Q::getTexture("background-floor-general"));
    background->setTouchable(false);
    addChild(background);
    // Made as a single unit square, as the fullScreen property stretches it over the stage.
    veil = zem::Quad::create(1, 1, 0x000000);
    veil->setAlpha(0.55f);
    veil->setTouchable(false);
    addChild(addResponsiveChild(veil, {{"fullScreen", 1}}, 0));
    hostess = zem::Image::create(Q::getTexture("kv-girl-loading"));
    addChild(addResponsiveChild(hostess, {{"x", 0.5}, {"y", 0.37}, {"align", "cc"}}, s));
    logo = zem::Image::create(Q::getTexture("logo-zem-general"));
    addChild(addResponsiveChild(logo, {{"x", 0.5}, {"y", 0.52}, {"align", "cc"}}, s));
    copyright = std::make_shared<Copyright>();
    addChild(addResponsiveChild(copyright, {{"x", 0.5}, {"y", 0.93}, {"align", "bc"}}, s));
    loginBox = std::make_shared<LoginBox>();
    registerBox = std::make_shared<RegisterBox>();
    resetBox = std::make_shared<ResetBox>();
    for (Box* b :
         {static_cast<Box*>(loginBox.get()), static_cast<Box*>(registerBox.get()), static_cast<Box*>(resetBox.get())}) {
        b->setVisible(false);
    }
    addChild(addResponsiveChild(loginBox, {{"x", 0.5}, {"y", 0.3}, {"align", "cc"}}, s));
    addChild(addResponsiveChild(registerBox, {{"x", 0.5}, {"y", 0.3}, {"align", "cc"}}, s));
    addChild(addResponsiveChild(resetBox, {{"x", 0.5}, {"y", 0.3}, {"align", "cc"}}, s));
    // Enter in any field of a form sends that form, as its button does (not again while it waits).
    for (Box* b :
         {static_cast<Box*>(loginBox.get()), static_cast<Box*>(registerBox.get()), static_cast<Box*>(resetBox.get())}) {
        for (const auto& input : b->inputs)
            events_ += input->addEventListener(zem::UiEvents::ENTER, [this, b](zem::Event&) {
                // The filter that submit puts on the button serves as the waiting mark, so a
                // second Enter does nothing until clearBusy. The captured box pointer is owned by
                // this scene, and onDispose ends these subscriptions.
                if (b->visible() && !(b->actionButton && b->actionButton->filter())) submit(*b);
            });
    }
    txError = std::make_shared<QLabel>(Settings::FONT_BOLD, static_cast<float>(28 * f), 0xFF4A3D);
    txError->setSize(static_cast<float>(700 * f), 0);
    txError->setWordWrap(true);
    txError->setVisible(false);
    // No position is given here because placeError sets it from the form on show.
    addChild(addResponsiveChild(txError, {}, s));
}

void Login::onSetText() {
    copyright->onSetText();
    loginBox->onSetText();
    registerBox->onSetText();
    resetBox->onSetText();
}

void Login::onResize() {
    QScene::onResize();
    // A resize can come before onCreate has built anything; background is the first part made and
    // stands for the rest.
    if (!background) return;
    background->setPosition(0, 0);
    background->setWidth(static_cast<float>(Q::stageWidth));
    background->setHeight(static_cast<float>(Q::stageHeight));
    for (Box* b :
         {static_cast<Box*>(loginBox.get()), static_cast<Box*>(registerBox.get()), static_cast<Box*>(resetBox.get())})
        keepOnStage(*b);
    // The error line goes back under the login form, whichever form shows.
    placeError(*loginBox);
}

void Login::keepOnStage(Box& box) {
    // A tall form on a low stage (the register form on a phone) shrinks to the room between the
    // top edge and the copyright line, and its title stays on the stage.
    const float H = static_cast<float>(Q::stageHeight);
    const float top = 0.03f * H, bottom = copyright->getBounds(this).y - 0.02f * H;
    zem::Rect b = box.getBounds(this);
    // The height test keeps the division below from dividing by zero when the room itself is
    // negative.
    if (b.height > bottom - top && b.height > 0) {
        const float k = std::max(0.1f, (bottom - top) / b.height);
        box.setScale(box.scaleX() * k);
        // Moves the form right by half of the lost width so that its centre stays put: 600 wide at
        // k 0.85 loses 90 and moves 45.
        box.setX(box.x() + b.width * (1 - k) / 2);
        b = box.getBounds(this);
    }
    // Measured again after shrinking. A form whose top is at 10 with a limit of 30 moves down by
    // 20; one already below the limit is left alone.
    if (b.y < top) box.setY(box.y() + top - b.y);
}

void Login::placeError(const Box& box) { txError->setPosition(box.x(), box.y() + box.height()); }

void Login::show(Box& box) {
    loginBox->setVisible(false);
    registerBox->setVisible(false);
    resetBox->setVisible(false);
    hostess->setVisible(false);
    logo->setVisible(false);
    // Clears a busy mark left from an earlier attempt, so the form can be sent again.
    box.clearBusy();
    txError->setText("");
    placeError(box);
    box.setVisible(true);
    // The first field takes the focus once its form is visible.
    if (!box.inputs.empty()) box.inputs.front()->setFocus();
}

void Login::showLogin() { show(*loginBox); }
void Login::showRegister() { show(*registerBox); }
void Login::showReset() { show(*resetBox); }

void Login::submit(Box& box) {
    Q::addScene("Waitting");
    // Hides the previous refusal while the new request runs; onServiceError shows the line again
    // if this one fails too.
    txError->setVisible(false);
    if (box.actionButton && !box.actionButton->filter()) box.actionButton->setFilter(Settings::filter2);
    // The form is recognised by its address, and whatever is neither login nor register is treated
    // as the reset form. The typed text is passed on unchecked.
    if (&box == loginBox.get()) {
        screens().doLogin({{"username", loginBox->inpUserName->text()},
                           {"password", loginBox->inpPassword->text()},
                           {"target", Core::TARGET}});
    } else if (&box == registerBox.get()) {
        screens().doRegister({{"username", registerBox->inpUserName->text()},
                              {"email", registerBox->inpEmail->text()},
                              {"password", registerBox->inpPassword->text()},
                              {"target", Core::TARGET}});
    } else {
        screens().doForgotPassword({{"username", resetBox->inpUserName->text()}});
    }
}

void Login::onServiceError(Box& box, const zem::Event& e) {
    removeOverlays();
    std::string code;
    if (const auto* se = SocialEvents::of(e)) {
        // Only a text code is taken. With a numeric err_code, or none, code stays empty and the
        // general message is used.
        if (const auto* obj = se->object(); obj && obj->contains("err_code") && (*obj)["err_code"].is_string())
            code = (*obj)["err_code"].get<std::string>();
    }
    // A refusal without a known reason still says that it failed.
    const std::string reason = code.empty() ? std::string() : Q::text(code);
    txError->setText(reason.empty() ? Q::text("SERVER_DATA_ERROR") : reason);
    // The line goes under the form the event belongs to, at that form's current height.
    placeError(box);
    txError->setVisible(true);
    box.clearBusy();
}

void Login::removeOverlays() {
    Q::removeScene("Waitting");
    Q::removeScene("Preloading");
}

void Login::onClick(const Target& target) {
    QScene::onClick(target);
    // Needed before the comparisons: a null target would equal any action that a form leaves null.
    if (!target) return;
    auto toWelcome = [] { Q::changeScene("Welcome"); };
    if (target == loginBox->actionLoginArea) toWelcome();
    else if (target == loginBox->actionForgot) showReset();
    else if (target == loginBox->actionRegister) showRegister();
    else if (target == loginBox->actionButton) submit(*loginBox);
    else if (target == registerBox->actionLogin) showLogin();
    else if (target == registerBox->actionLoginArea) toWelcome();
    else if (target == registerBox->actionForgot) showReset();
    else if (target == registerBox->actionButton) submit(*registerBox);
    else if (target == resetBox->actionLogin) toWelcome();
    else if (target == resetBox->actionLoginArea) showLogin();
    else if (target == resetBox->actionButton) submit(*resetBox);
}

void Login::onDispose() {
    // The handlers use this and the boxes, so they are dropped before the base class disposes of
    // the scene.
    events_.clear();
    QScene::onDispose();
}
