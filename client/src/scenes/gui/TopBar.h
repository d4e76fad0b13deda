#pragma once
#include <memory>

#include "display/Image.h"
#include "scenes/gui/TopBarRightButtons.h"
#include "scenes/gui/TopLeft.h"
#include "scenes/gui/TopMiddle.h"

class QScene;

// The strip across the top of the lobby and the table. One exists at a time: each scene that
// shows it builds it anew, and it goes with that scene.
class TopBar {
public:
    // Builds the bar into the scene.
    static void onCreate(QScene& scene);
    static void onResize();
    static void onSetText();
    // True when the target was one of the bar's controls (and has been handled).
    static bool onClick(const std::shared_ptr<zem::DisplayObject>& target);
    static void animateTotalFunds();
    static void animateZem();
    // The balances' texts, the level texts and the level bar (0-1) anew; nothing without a bar.
    static void refreshBalances();
    static void refreshLevel();
    static void setLevelBar(double progress);
    // Raises the three blocks above everything else in their scene.
    static void top();
    static void bringToFront() { top(); }

    // The live blocks, or nullptr once their scene is gone.
    static std::shared_ptr<TopLeft> topLeft();
    static std::shared_ptr<TopMiddle> middleBar();
    static std::shared_ptr<TopBarRightButtons> topBarRightButtons();
    static std::shared_ptr<zem::Image> bk();

    static void reset();

private:
    static void animate(const std::shared_ptr<zem::Image>& icon, const QButton::Ptr& amount, double delay);

    static std::weak_ptr<TopLeft> topLeft_;
    static std::weak_ptr<TopMiddle> middleBar_;
    static std::weak_ptr<TopBarRightButtons> right_;
    static std::weak_ptr<zem::Image> bk_;
    static bool onTable_;
};
