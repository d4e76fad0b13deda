#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "display/Image.h"
#include "display/TextField.h"
#include "q/QButton.h"
#include "q/QPopup.h"

// The level-up notice: the badge, the reached level and its bonus, and a share button that
// posts the level to the player's Facebook feed (only for Facebook logins). Eight stars float
// and spin on the root above every scene while it is open. Open it with
// QPopupManager::showPopup(std::make_shared<LevelComplete>(level, bonus)); the table closes an
// open one first (QPopup::forceClose<LevelComplete>()). Its action button does not close it.
class LevelComplete : public QPopup {
public:
    using Ptr = std::shared_ptr<LevelComplete>;
    static constexpr int STARS = 8;
    // Where the stars stand, as fractions of the screen's width and height.
    static constexpr std::array<std::array<double, 2>, STARS> STAR_PLACES{
        {{0.15, 0.15}, {0.5, 0.15}, {0.85, 0.15}, {0.1, 0.5}, {0.9, 0.5}, {0.15, 0.85}, {0.5, 0.85}, {0.85, 0.85}}};

    LevelComplete(int32_t level, int32_t bonus);

    // The share button: hides it and shares the level; the popup stays open.
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;

    int32_t level;
    zem::Image::Ptr icon;
    zem::TextField::Ptr txtTitle, txtSubtitle, txtContent;
    QButton::Ptr btnAction;
    std::array<zem::Image::Ptr, STARS> stars;
    std::array<float, STARS> spins{};

private:
    void layout(double width, double height);
    void startStars();
    void share();
};
