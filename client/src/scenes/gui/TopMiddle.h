#pragma once
#include "display/Container.h"
#include "display/Image.h"
#include "q/QButton.h"

// The balances block of the top bar: Zem and chips with their icons and the buy hint.
class TopMiddle : public zem::Container {
public:
    TopMiddle();

    // Reads the amounts of the local player again, and the hint's text.
    void onSetText();
    // Flashes the light over the Zem icon once.
    void flashLight();
    // One flash of such a light (the star generator's callback holds the light only weakly).
    static void flash(const zem::Image::Ptr& light);

    QButton::Ptr goldCoins;
    zem::Image::Ptr goldCoinsIcon;
    QButton::Ptr coins;
    zem::Image::Ptr coinsIcon;
    QButton::Ptr buyHint;
    zem::Image::Ptr light;
};
