#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "q/QButton.h"
#include "scenes/game/ButtonAutoState.h"
#include "scenes/game/ButtonBrown2.h"
#include "scenes/game/ButtonRed2.h"
#include "scenes/game/Notification.h"
#include "scenes/game/SliderType1.h"
#include "scenes/gui/ChatStrip.h"

// The action bar at the foot of the table: the turn's buttons, the pre-selection buttons, the
// bet slider, the notice bar, the notifications switch and the chat button.
class BottomPart : public zem::Container {
public:
    using Ptr = std::shared_ptr<BottomPart>;
    static Ptr create();
    BottomPart();

    // The seven action buttons hide; the pre-selection buttons dim and take no taps.
    void disableAll();
    // The pre-selection buttons at full opacity and tappable.
    void showAuto();
    // The turn's buttons for the server's three codes (one ALL-IN only) and the call amount.
    void showButtons(int32_t first, int32_t second, int32_t third, double callAmount);
    // Sets the pre-selection; the current one again clears it.
    void deselectAllAuto(const std::string& selection = "");
    void doSlider();
    void closeSlide();
    void showNotification(const std::string& first, const std::string& second);
    // The left edge of the bet slider with the amount label beside its thumb (bar coordinates).
    float sliderColumnLeft() const;
    // Shows or hides the notice bar as it stands (the notice's room is the chat strip's).
    void showNoticeBar(bool shown);
    void hideNotification();
    // Lays the bar out for a stage of that size.
    void layout(float stageWidth, float stageHeight, bool mobile);
    // Scales the slider like the bet button and stands it on the bar.
    void alignSlider();
    // Whether the button is on screen and offered.
    static bool offered(const std::shared_ptr<zem::DisplayObject>& b) { return b && b->visible(); }
    // The button of a server code (0-6), or nullptr for another code.
    std::shared_ptr<ButtonBrown2> buttonForCode(int32_t code) const;
    // The bar's height on screen (its buttons' row).
    float barHeight() const { return barHeight_; }

    std::shared_ptr<zem::Image> bk;
    std::shared_ptr<ButtonBrown2> btnFold, btnCheck, btnCall, btnAllInStanga;
    std::shared_ptr<ButtonRed2> btnBet, btnRaise, btnAllIn;
    std::shared_ptr<zem::TextField> btnCallValue;
    ButtonAutoState::Ptr btnFoldAuto, btnCheckAuto, btnCheckFoldAuto, btnCallAnyAuto;
    std::string autoSelected;
    SliderType1::Ptr slider;
    bool isOpenned = false;
    int32_t min_bet = 0, max_bet = 0;
    Notification::Ptr notification;
    QButton::Ptr btnNotifications, btnChat;
    // The chat history beside the notice bar and the new-lines dot on the chat button.
    ChatStrip::Ptr chatStrip;
    bool isNot = false;
    // Key hints on the buttons (desktop play).
    bool keyHints = true;

private:
    std::array<ButtonAutoState::Ptr, 4> autos() const {
        return {btnFoldAuto, btnCheckAuto, btnCheckFoldAuto, btnCallAnyAuto};
    }
    float barHeight_ = 0;
    // The shown notice's markup at a percentage of its sizes (empty when none was shown).
    std::function<std::string(int)> notice_;
    float stageW_ = 1024, stageH_ = 768;
    bool mobile_ = false;
};
