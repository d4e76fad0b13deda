#pragma once
#include "display/Container.h"
#include "scenes/gui/ButtonBrownDark.h"

// The five square buttons at the right of the top bar.
class TopBarRightButtons : public zem::Container {
public:
    static double RIGHT_BUTTONS_PADDING;

    TopBarRightButtons();
    // The width of all five buttons in the group's own space, whether or not two are hidden.
    float fullWidth() const;

    std::shared_ptr<ButtonBrownDark> btnAchievements, btnItems, btnShop, btnLeaderboards, btnSettings;
};
