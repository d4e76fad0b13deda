/*
 * Lays five icon buttons in a row from left to right, each one starting a padding after the end of
 * the last. The padding is static and set anew by each constructor.
 */
#include "scenes/gui/TopBarRightButtons.h"

#include "q/Q.h"

double TopBarRightButtons::RIGHT_BUTTONS_PADDING = 0;

TopBarRightButtons::TopBarRightButtons() {
    RIGHT_BUTTONS_PADDING = 12 * Q::assetsScaleFactor;
    // With buttons 100 wide and a padding of 12 they start at 0, 112, 224, 336 and 448.
    float x = 0;
    // Named like their fields, so that scripts and tests can find them.
    auto add = [this, &x](const char* icon, const char* name) {
        auto b = std::make_shared<ButtonBrownDark>(Q::getTexture(icon));
        b->setName(name);
        b->setX(x);
        x += b->buttonWidth() + static_cast<float>(RIGHT_BUTTONS_PADDING);
        addChild(b);
        return b;
    };
    btnAchievements = add("icon-achievements-tb", "btnAchievements");
    btnItems = add("icon-items-tb", "btnItems");
    btnShop = add("icon-shop-tb", "btnShop");
    btnLeaderboards = add("icon-leaderboard-tb", "btnLeaderboards");
    btnSettings = add("icon-settings-tb", "btnSettings");
}

// Relies on btnSettings being added last.
float TopBarRightButtons::fullWidth() const { return btnSettings->x() + btnSettings->buttonWidth(); }
