#pragma once
#include "display/Container.h"
#include "display/Image.h"
#include "q/QButton.h"
#include "q/QLabel.h"
#include "q/QProgressBar.h"

// The profile block of the top bar: the profile button with "me", the level and its bar,
// the signal meter and the avatar.
class TopLeft : public zem::Container {
public:
    TopLeft();

    void onSetText();
    // Experience bar at the fraction rounded to two decimals; no fill at all while it is 0.
    void setLevel(double fraction);
    // Shows that fraction of the signal meter's fill.
    void setSignal(double fraction);

    static QButton::Ptr middle;
    QLabel::Ptr levelText;
    QProgressBar::Ptr expBar;
    zem::Image::Ptr signalEmpty;
    zem::Container::Ptr signalClip;
    zem::Image::Ptr signalFill;
    zem::Container::Ptr avatar;

private:
    void buildAvatar(float size);
};
