#pragma once
#include "display/Image.h"
#include "display/Quad.h"
#include "q/QButton.h"
#include "q/QScene.h"
#include "scenes/gui/Copyright.h"

// The welcome screen: sign in with e-mail, play as a guest or connect with Facebook.
class Welcome : public QScene {
public:
    Welcome();

    void onCreate() override;
    void onSetText() override;
    void onResize() override;
    void onClick(const Target& target) override;

    zem::Image::Ptr background;
    zem::Quad::Ptr veil;
    zem::Image::Ptr hostess;
    zem::Image::Ptr logo;
    QButton::Ptr btnLogin;
    QButton::Ptr btnRegister;
    QButton::Ptr btnFacebook;
    std::shared_ptr<Copyright> copyright;

private:
    // An untouchable icon at the button's left end, as far from the left edge as from the top.
    static void addIcon(const QButton::Ptr& button, const char* texture);
};
