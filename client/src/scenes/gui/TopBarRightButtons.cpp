#include "scenes/gui/TopBarRightButtons.h"

#include "q/Q.h"

double TopBarRightButtons::RIGHT_BUTTONS_PADDING = 0;

TopBarRightButtons::TopBarRightButtons() {
    RIGHT_BUTTONS_PADDING = 12 * Q::assetsScaleFactor;
    float x = 0;
    auto add = [this, &x](const char* icon) {
        auto b = std::make_shared<ButtonBrownDark>(Q::getTexture(icon));
        b->setX(x);
        x += b->buttonWidth() + static_cast<float>(RIGHT_BUTTONS_PADDING);
        addChild(b);
        return b;
    };
    btnAchievements = add("icon-achievements-tb");
    btnItems = add("icon-items-tb");
    btnShop = add("icon-shop-tb");
    btnLeaderboards = add("icon-leaderboard-tb");
    btnSettings = add("icon-settings-tb");
}

float TopBarRightButtons::fullWidth() const { return btnSettings->x() + btnSettings->buttonWidth(); }
