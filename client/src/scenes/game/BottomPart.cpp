/*
 * Builds the action bar's parts once, then shows, hides, relabels and moves them as the turn goes
 * on. disableAll(), showAuto() and showButtons() switch between dimmed pre-selections, live
 * pre-selections and the turn's own buttons, which are found by server code through
 * buttonForCode(). doSlider() opens the bet range held in min_bet and max_bet. layout() remembers
 * the stage size, and showNotification() runs it again with those values to fit a new notice. The
 * chat button, strip and slider take their places from the button slots, so the order inside
 * layout() matters.
 */
#include "scenes/game/BottomPart.h"

#include <algorithm>
#include <cmath>

#include "Settings.h"
#include "scenes/game/TableKit.h"

using namespace table;

BottomPart::Ptr BottomPart::create() { return std::make_shared<BottomPart>(); }

BottomPart::BottomPart() {
    bk = image("user-actions-bg-lobby");
    bk->setTouchable(false);
    addChild(bk);

    auto brown = [this](const char* key, const char* name) {
        auto b = std::make_shared<ButtonBrown2>(Q::text(key));
        b->setName(name);
        addChild(b);
        return b;
    };
    auto red = [this](const char* key, const char* name) {
        auto b = std::make_shared<ButtonRed2>(Q::text(key));
        b->setName(name);
        addChild(b);
        return b;
    };
    btnFold = brown("FOLD", "btnFold");
    btnCheck = brown("CHECK", "btnCheck");
    btnCall = brown("CALL", "btnCall");
    btnAllInStanga = brown("ALL_IN", "btnAllInStanga");
    btnBet = red("BET", "btnBet");
    btnRaise = red("RAISE", "btnRaise");
    btnAllIn = red("ALL_IN", "btnAllIn");
    // The call amount under the raised "CALL".
    btnCallValue = label(btnCall->buttonWidth(), btnCall->buttonHeight() * 0.4f, "OpenSans", 36, 0xFFB4A0);
    // On a button 100 high the amount fills 52 to 92, and the bottom padding of 35 below lifts the
    // word above it.
    btnCallValue->setY(btnCall->buttonHeight() * 0.52f);
    btnCall->addChild(btnCallValue);
    btnCall->setPaddings(0, 0, 0, btnCall->buttonHeight() * 0.35f);

    auto autoButton = [this](const char* key, const char* name) {
        auto b = std::make_shared<ButtonAutoState>(Q::text(key));
        b->setName(name);
        addChild(b);
        return b;
    };
    btnFoldAuto = autoButton("FOLD", "btnFoldAuto");
    btnCheckAuto = autoButton("CHECK", "btnCheckAuto");
    btnCheckFoldAuto = autoButton("CHECK_FOLD", "btnCheckFoldAuto");
    btnCallAnyAuto = autoButton("CALL_ANY", "btnCallAnyAuto");

    notification = std::make_shared<Notification>();
    notification->setVisible(false);
    addChild(notification);
    btnNotifications = std::make_shared<QButton>(0, tex("icon-notifications"));
    btnNotifications->setName("btnNotifications");
    btnNotifications->setVisible(false);
    addChild(btnNotifications);
    btnChat = std::make_shared<QButton>(0, tex("icon-chat"), tex("icon-chat-hover"), tex("icon-chat-hover"));
    btnChat->setName("btnChat");
    btnChat->setVisible(false);
    addChild(btnChat);
    // After the chat button: its dot stands above it.
    chatStrip = ChatStrip::create();
    addChild(chatStrip);

    slider = SliderType1::create();
    slider->setName("slider");
    slider->setVisible(false);
    addChild(slider);
    // Needs the seven action buttons and the four pre-selection buttons to exist already.
    disableAll();
}

// disableAll() and layout() use the results for 0 to 6 without a null check, so each of these
// codes must keep a button.
std::shared_ptr<ButtonBrown2> BottomPart::buttonForCode(int32_t code) const {
    switch (code) {
        case 0: return btnCheck;
        case 1: return btnCall;
        case 2: return btnAllInStanga;
        case 3: return btnFold;
        case 4: return btnBet;
        case 5: return btnRaise;
        case 6: return btnAllIn;
        default: return nullptr;
    }
}

void BottomPart::disableAll() {
    for (int code = 0; code <= 6; ++code) buttonForCode(code)->setVisible(false);
    // Made visible again here because showButtons() hides them for the player's own turn.
    for (auto& b : autos()) {
        b->setVisible(true);
        b->setAlpha(0.4f);
        b->setTouchable(false);
    }
}

void BottomPart::showAuto() {
    for (auto& b : autos()) {
        b->setVisible(true);
        b->setAlpha(1);
        b->setTouchable(true);
    }
}

// Apart from btnAllIn it hides none of the seven action buttons, so one left from an earlier turn
// stays on screen unless disableAll() has run before.
void BottomPart::showButtons(int32_t first, int32_t second, int32_t third, double callAmount) {
    for (auto& b : autos()) b->setVisible(false);
    btnCall->setFittedLabel(Q::text("CALL"));
    // The cast drops the fraction: 150.9 is shown as the sum for 150.
    btnCallValue->setText(Settings::getSum(static_cast<int32_t>(callAmount)));
    for (int32_t code : {first, second, third}) {
        // A code outside 0 to 6 has no button and leaves its slot empty.
        if (auto b = buttonForCode(code)) b->setVisible(true);
    }
    // Codes 2 and 6 are both all-in; when the first and third slots would each show one, the first
    // slot's stays.
    if (first == 2 && third == 6) btnAllIn->setVisible(false);
}

void BottomPart::deselectAllAuto(const std::string& selection) {
    // With "3" selected, another "3" gives an empty choice and "1" moves the selection. An empty
    // argument clears it in either case.
    const std::string chosen = selection == autoSelected ? "" : selection;
    autoSelected = chosen;
    // The look is inverted: true shows the unselected marker, so all four are reset before the
    // chosen one gets false.
    for (auto& b : autos()) b->setEnabledLook(true);
    if (chosen == "1") btnFoldAuto->setEnabledLook(false);
    else if (chosen == "2") btnCallAnyAuto->setEnabledLook(false);
    else if (chosen == "3") btnCheckAuto->setEnabledLook(false);
    else if (chosen == Settings::GAME_STATE_CHECK_FOLD) btnCheckFoldAuto->setEnabledLook(false);
}

void BottomPart::doSlider() {
    isOpenned = !isOpenned;
    slider->setVisible(isOpenned);
    if (isOpenned) {
        // The lower end never exceeds the upper: a min_bet of 200 with a max_bet of 150 gives a
        // minimum of 150.
        slider->setMinimum(std::min(min_bet, max_bet));
        slider->setMaximum(max_bet);
        slider->setValue(min_bet);
        slider->valueChanged();
        btnRaise->setFittedLabel(Q::text("CONFIRM"));
        btnBet->setFittedLabel(Q::text("CONFIRM"));
    } else {
        btnBet->setVisible(false);
        btnRaise->setFittedLabel(Q::text("RAISE"));
        btnBet->setFittedLabel(Q::text("BET"));
    }
}

void BottomPart::closeSlide() {
    slider->allIn->setVisible(false);
    // doSlider() toggles, so the flag is forced to open first; the call then takes the closing
    // branch even if the slider was closed already.
    isOpenned = true;
    doSlider();
}

void BottomPart::showNotification(const std::string& first, const std::string& second) {
    // With nothing to say, a notice already on the bar is left as it is.
    if (first.empty() && second.empty()) return;
    if (Settings::me && Settings::me->premium) btnNotifications->setVisible(true);
    isNot = true;
    const std::string sep = first.empty() ? "" : " - ";
    const int size = static_cast<int>(u(mobile_ && stageW_ < 1000 ? 40 : 60));
    const bool mobile = mobile_;
    const float own = notification->line->format().size;  // the bar's style for the second part
    // The bar's width comes from the layout, so the text is fitted there.
    notice_ = [first, second, sep, mobile, size, own](int percent) {
        auto font = [percent](float sz) {
            return "<font size=\"" + std::to_string(static_cast<int>(sz * float(percent) / 100)) + "\">";
        };
        const std::string white = "<font color=\"#FFFFFF\">";
        // On desktop the second part keeps the bar's own size and colour; on mobile both parts
        // share one white style.
        if (!mobile) return white + font(float(size)) + first + "</font></font>" + font(own) + sep + second + "</font>";
        return white + font(float(size)) + first + sep + second + "</font></font>";
    };
    // Must come before layout(), which reads this visibility to decide whether the chat strip is
    // covered.
    notification->setVisible(true);
    layout(stageW_, stageH_, mobile_);
}

void BottomPart::showNoticeBar(bool shown) {
    notification->setVisible(shown);
    // Only the desktop bar takes the strip's room; on mobile the notice stands above the buttons.
    chatStrip->setCovered(shown && !mobile_);
}

// notice_ is kept, so later layouts still fit the hidden bar's text.
void BottomPart::hideNotification() {
    notification->setVisible(false);
    btnNotifications->setVisible(false);
    chatStrip->setCovered(false);
}

void BottomPart::layout(float stageWidth, float stageHeight, bool mobile) {
    stageW_ = stageWidth;
    stageH_ = stageHeight;
    mobile_ = mobile;
    const float s = static_cast<float>(Q::scaleFactor) * (mobile ? 1.8f : 1.f);
    const float small = static_cast<float>(Q::scaleFactor) * (mobile ? 1.8f : 1.2f);
    // The fold button's size stands for all slots, so the buttons placed below are expected to
    // share it.
    const float bw = btnFold->buttonWidth() * s, bh = btnFold->buttonHeight() * s;
    const float gap = u(16) * s;
    barHeight_ = bh + 2 * gap;
    const float top = stageHeight - bh - gap;

    bk->setVisible(!mobile);
    bk->setWidth(stageWidth);
    bk->setHeight(barHeight_);
    bk->setPosition(0, stageHeight - barHeight_);

    auto place = [&](const std::shared_ptr<QButton>& b, float x) {
        b->setScale(s);
        b->setPosition(x, top);
    };
    // With a stage 1000 wide, buttons of 200 and a gap of 10, the four slots start at 10, 220, 580
    // and 790.
    const float xFold = gap, xFirst = gap * 2 + bw;
    // From the right: CALL/ANY (the slider's place during the own turn), then the third slot.
    const float xLast = stageWidth - gap - bw;
    const float xThird = xLast - gap - bw;
    place(btnFold, xFold);
    // Codes 0 to 2 share the first slot and 4 to 6 the third, so two visible buttons of one group
    // would lie on top of each other.
    for (int code = 0; code <= 2; ++code) place(buttonForCode(code), xFirst);
    for (int code = 4; code <= 6; ++code) place(buttonForCode(code), xThird);
    place(btnFoldAuto, xFold);
    place(btnCheckAuto, xFirst);
    place(btnCheckFoldAuto, xThird);
    place(btnCallAnyAuto, xLast);

    btnChat->setScale(small);
    // Placed before the notifications button, the notice bar and the strip, which are all measured
    // from it.
    btnChat->setPosition(xThird - gap - btnChat->buttonWidth() * small,
                         stageHeight - gap - btnChat->buttonHeight() * small);
    btnNotifications->setScale(small);
    btnNotifications->setPosition(btnChat->x(), btnChat->y() - btnNotifications->buttonHeight() * small - gap / 2);

    const float noticeX = xFirst + bw + gap;
    if (!mobile) {
        notification->setScaleX(s);
        notification->setScaleY(s);
        // The size is set in the bar's unscaled units, hence the division: 600 on screen at scale
        // 1.5 is a width of 400. The minimum guards against a narrow or negative room.
        const float w = std::max(u(300), (btnChat->x() - gap - noticeX) / s);
        notification->setSize(w, notification->buttonHeight());
        notification->setPosition(noticeX, top + (bh - notification->buttonHeight() * s) / 2);
    } else {
        // Just above the row of buttons, centred over the room between the first and the third
        // slot and kept inside the screen.
        const float w = stageWidth * (stageWidth < 1000 ? 0.5f : 0.75f);
        const float ns = s * 0.6f;
        notification->setScale(ns);
        notification->setSize(w / ns, notification->buttonHeight());
        const float centre = (xFirst + xThird + bw) / 2;
        // std::clamp needs an upper bound no lower than the lower one; the inner max ensures it
        // when the bar leaves too little room.
        const float x = std::clamp(centre - w / 2, gap, std::max(gap, stageWidth - gap - w));
        notification->setPosition(x, top - gap / 2 - notification->buttonHeight() * ns);
    }
    // Runs after setSize() because the text is fitted to the new width; notice_ is empty until the
    // first notice.
    if (notice_) notification->setFitted(notice_);
    // The chat strip keeps to the bar: the room between the first slot and the chat button,
    // the notice's place, which the notice takes while it shows.
    const float margin = u(15) * s;
    chatStrip->layoutStrip(noticeX, stageHeight - barHeight_ + margin, btnChat->x() - gap - noticeX,
                           barHeight_ - 2 * margin);
    chatStrip->setCovered(notification->visible() && !mobile);
    chatStrip->placeDot(btnChat);
    for (int code = 0; code <= 6; ++code) {
        auto b = buttonForCode(code);
        if (keyHints && !mobile) {
            // Check and call share a letter, as do bet and raise; the fallback "A" serves both
            // all-in buttons.
            const char* key = b == btnFold                      ? "F"
                              : (b == btnCheck || b == btnCall) ? "C"
                              : (b == btnBet || b == btnRaise)  ? "R"
                                                                : "A";
            b->setKeyHint(key);
        } else {
            b->hideKeyHint();
        }
    }
    // Comes last because it reads the bet button's new scale and position.
    alignSlider();
}

// Valid once alignSlider() has run. A slider at 900 with scale 0.5, a label 110 wide and a spacing
// of 10 gives 900 - 120 * 0.5 = 840.
float BottomPart::sliderColumnLeft() const {
    // The amount label stands its width and 10 units left of the slider wherever the thumb is.
    return slider->x() - (slider->tooltip->buttonWidth() + u(10)) * slider->scaleX();
}

void BottomPart::alignSlider() {
    float s = btnBet->scaleX();
    // On short screens the slider keeps to the room above the bar's foot (a sixth of the screen free).
    const float trackH = slider->track() ? slider->track()->height() : 0;
    // With a stage 600 high and the button's foot at 580 the room is 480, so a track of 600 at
    // scale 1 shrinks to 0.8. A room of zero or less leaves the scale alone, which would otherwise
    // turn zero or negative.
    const float room = btnBet->y() + btnBet->buttonHeight() * s - stageH_ / 6;
    if (trackH > 0 && trackH * s > room && room > 0) s = room / trackH;
    slider->setScale(s);
    const float h = slider->track() ? slider->track()->height() * s : 0;
    // The track's foot meets the bet button's foot; a missing track counts as zero size.
    slider->setPosition(stageW_ - u(16) * s - (slider->track() ? slider->track()->width() * s : 0),
                        btnBet->y() + btnBet->buttonHeight() * s - h);
}
