#pragma once
#include "display/Image.h"
#include "display/Quad.h"
#include "events/EventDispatcher.h"
#include "q/QLabel.h"
#include "q/QScene.h"
#include "scenes/gui/Copyright.h"
#include "scenes/login/LoginBox.h"
#include "scenes/login/RegisterBox.h"
#include "scenes/login/ResetBox.h"

// The account forms: log in, register, reset the password. One form shows at a time; the
// account service answers with events and its refusals appear as a red line under the form.
class Login : public QScene {
public:
    Login();

    void onCreate() override;
    void onSetText() override;
    void onResize() override;
    void onClick(const Target& target) override;
    void onDispose() override;

    void showLogin();
    void showRegister();

    zem::Image::Ptr background;
    zem::Quad::Ptr veil;
    zem::Image::Ptr hostess;
    zem::Image::Ptr logo;
    std::shared_ptr<Copyright> copyright;
    std::shared_ptr<LoginBox> loginBox;
    std::shared_ptr<RegisterBox> registerBox;
    std::shared_ptr<ResetBox> resetBox;
    QLabel::Ptr txError;

private:
    void showReset();
    void show(Box& box);
    void placeError(const Box& box);
    void keepOnStage(Box& box);
    void submit(Box& box);
    void onServiceError(Box& box, const zem::Event& e);
    static void removeOverlays();

    zem::SubscriptionBag events_;
};
