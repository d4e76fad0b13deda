/*
 * Plays a recorded hand back step by step in a full-stage popup. open() creates it, builds the
 * controls, attaches it to the root and announces it. Buttons and keys end in stepTo(), play(),
 * pause() or a speed change, and these call show(), which redraws the table, caption and controls
 * for step_ and then runs layout(). Playback is a chain of one-shot timers: each moves one step
 * and schedules the next until the last step clears playing_. Stage listeners and timers hold weak
 * references, and onDispose() releases them.
 */
#include "scenes/history/Replayer.h"

#include <algorithm>

#include "Settings.h"
#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "q/QServices.h"
#include "scenes/game/TableKit.h"
#include "scenes/history/HandText.h"
#include "scenes/popups/PopupKit.h"

namespace hh = zem::handhistory;
using K = PopupKit;

namespace {
QButton::Ptr roundButton(const std::string& texture) {
    auto b = std::make_shared<QButton>(0, Q::getTexture(texture));
    // The texture name doubles as the object's name, so the button can be found by it.
    b->setName(texture);
    b->setUseHandCursor(true);
    return b;
}
}  // namespace

Replayer::Ptr Replayer::open(const Record& hand) {
    auto r = std::make_shared<Replayer>(hand);
    // build() calls shared_from_this(), so it has to wait until make_shared() has returned and
    // can't be part of the constructor.
    r->build();
    if (Q::root) Q::root->addChild(r);
    r->layout();
    if (Q::stage) {
        QEvents e(QEvents::ON_POPUP_SHOW, r);
        Q::stage->dispatchEvent(e);
    }
    return r;
}

// replay_ is built from the stored hand_, not from the parameter, which has been moved from. hand_
// must therefore stay declared before replay_ in the class.
Replayer::Replayer(Record hand) : QPopup(0, 0), hand_(std::move(hand)), replay_(hand_) {
    setName("replayer");
    bk->setVisible(false);
}

void Replayer::build() {
    shade = zem::Quad::create(1, 1, 0x120B07);
    // Index 0 puts the shade behind whatever the base popup has already added.
    addChildAt(shade, 0);
    table = std::make_shared<ReplayTable>();
    addChild(table);
    bar = zem::Quad::create(1, 1, 0x23160D);
    bar->setAlpha(0.96f);
    addChild(bar);
    title = K::label(HandText::title(hand_), Settings::FONT_BOLD, Settings::FONT_SIZE3, K::kGold);
    addChild(title);
    captionLabel = K::label("", Settings::FONT_BOLD, Settings::FONT_SIZE2a, K::kCream);
    captionLabel->setName("replay-caption");
    addChild(captionLabel);
    counter = K::label("", Settings::FONT_LIGHT, Settings::FONT_SIZE4, K::kMuted);
    addChild(counter);
    notice = K::label("", Settings::FONT_LIGHT, Settings::FONT_SIZE4a, K::kMuted);
    notice->setName("replay-notice");
    addChild(notice);
    const char* keys[] = {"HISTORY_STREET_PREFLOP", "HISTORY_STREET_FLOP", "HISTORY_STREET_TURN",
                          "HISTORY_STREET_RIVER"};
    // The order matches hh::Street: show() and onAction() cast a button's index straight to a
    // street.
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<ButtonBrown2>(K::text(keys[i]), "button-action-default",
                                                "button-action-default-hover", 36);
        b->setName(std::string("replay-street-") + std::to_string(i));
        streets.push_back(b);
        addChild(b);
        addButton(b);
    }
    btnBack = roundButton("button-replay-back");
    btnPlay = roundButton("button-replay-play");
    btnPause = roundButton("button-replay-pause");
    btnForward = roundButton("button-replay-forward");
    btnSpeed = roundButton("button-replay-speed");
    btnExport = roundButton("button-replay-export");
    for (auto& b : {btnBack, btnPlay, btnPause, btnForward, btnSpeed, btnExport}) {
        addChild(b);
        addButton(b);
    }
    // The speed written on its button.
    auto speedText = K::boxLabel("1x", Settings::FONT_EXTRA_BOLD, Settings::FONT_SIZE4, K::kCream,
                                 btnSpeed->buttonWidth(), zem::TextAlign::Center);
    speedText->setName("replay-speed-text");
    // Keeps the text from taking the tap meant for the button beneath it.
    speedText->setTouchable(false);
    speedText->setY((btnSpeed->buttonHeight() - speedText->height()) / 2 - K::u(2));
    btnSpeed->addChild(speedText);
    // Removing and adding the close button again moves it to the end of the child order, above the
    // table and the bar.
    removeChild(btnClose.get());
    addChild(btnClose);

    if (Q::stage) {
        // The stage outlives the popup, so its listeners must not own it. own_ keeps the
        // registrations until disposal.
        std::weak_ptr<Replayer> weak = std::static_pointer_cast<Replayer>(shared_from_this());
        own_ += Q::stage->addEventListener(zem::DisplayEvents::RESIZE, [weak](zem::Event&) {
            if (auto r = weak.lock()) r->layout();
        });
        own_ += Q::stage->addEventListener(zem::DisplayEvents::KEY_DOWN, [weak](zem::Event& e) {
            auto r = weak.lock();
            const auto* k = zem::KeyboardEvent::from(e);
            // Combinations with Ctrl or Alt are left alone.
            if (!r || !k || k->ctrlKey() || k->altKey()) return;
            // Only the popup on top takes the keys.
            if (QPopup::opens.empty() || QPopup::opens.back() != r.get()) return;
            r->onKey(k->keyCode(), k->key() != zem::Key::Other, static_cast<int>(k->key()));
        });
    }
    // Comes last because show() touches the labels and buttons created above.
    stepTo(0);
}

void Replayer::layout() {
    const float sw = static_cast<float>(Q::stageWidth), sh = static_cast<float>(Q::stageHeight);
    const float s = static_cast<float>(Q::scaleFactor);
    const bool mobile = Settings::isMobile();
    // Controls and texts are 1.4 times larger on mobile.
    const float big = mobile ? 1.4f : 1.f;
    setPosition(0, 0);
    setScale(1);
    shade->setWidth(sw);
    shade->setHeight(sh);
    // The controls: the street buttons, then the step buttons, in one bar at the foot.
    const float gap = K::u(18) * s * big;
    float rowW = 0;
    for (auto& b : streets) {
        b->setScale(s * big * 0.8f);
        rowW += b->buttonWidth() * b->scaleX() + gap;
    }
    // btnPause is left out of the row because it shares the place of btnPlay; counting it would
    // leave a hole. btnExport takes up room only when there is a handler for it.
    std::vector<QButton::Ptr> steppers = {btnBack, btnPlay, btnForward, btnSpeed};
    if (onExport) steppers.push_back(btnExport);
    for (auto& b : {btnBack, btnPlay, btnPause, btnForward, btnSpeed, btnExport}) b->setScale(s * big);
    for (auto& b : steppers) rowW += b->buttonWidth() * b->scaleX() + gap;
    // Two further gaps: one before the first button and one between the street and step groups.
    rowW += gap * 2;
    float barH = 0;
    for (auto& b : streets) barH = std::max(barH, b->buttonHeight() * b->scaleY());
    barH = std::max(barH, btnPlay->buttonHeight() * btnPlay->scaleY()) + 2 * K::u(24) * s;
    // A narrow stage shrinks the row to fit.
    const float fit = rowW > sw * 0.98f ? sw * 0.98f / rowW : 1.f;
    if (fit < 1) {
        for (auto& b : streets) b->setScale(b->scaleX() * fit);
        for (auto& b : {btnBack, btnPlay, btnPause, btnForward, btnSpeed, btnExport}) b->setScale(b->scaleX() * fit);
        rowW *= fit;
        barH *= fit;
    }
    bar->setWidth(sw);
    bar->setHeight(barH);
    bar->setPosition(0, sh - barH);
    float x = (sw - rowW) / 2 + gap;
    const float mid = sh - barH / 2;
    for (auto& b : streets) {
        b->setPosition(x, mid - b->buttonHeight() * b->scaleY() / 2);
        x += b->buttonWidth() * b->scaleX() + gap;
    }
    x += gap * fit;
    for (auto& b : steppers) {
        b->setPosition(x, mid - b->buttonHeight() * b->scaleY() / 2);
        // Only one of the two is visible at a time, so play and pause look like a single button.
        if (b == btnPlay) btnPause->setPosition(b->x(), b->y());
        x += b->buttonWidth() * b->scaleX() + gap * fit;
    }
    // The heading and the step in words above the table; the close button at the corner.
    btnClose->setScale(s * big);
    btnClose->setPosition(sw - btnClose->width() - K::u(16) * s, K::u(16) * s);
    title->setScale(s * big);
    title->setPosition(K::u(30) * s, K::u(24) * s);
    counter->setScale(s * big);
    counter->setPosition(K::u(30) * s, title->y() + title->height() + K::u(4) * s);
    notice->setScale(s * big);
    notice->setPosition(K::u(30) * s, counter->y() + counter->height() + K::u(2) * s);
    captionLabel->setScale(s * big);
    const float top = counter->y() + counter->height() + K::u(8) * s;
    // The caption's lower edge lines up with the foot of the heading block, unless that would put
    // it too close to the top of the stage. Its width depends on the text, which is why show()
    // ends with a new layout.
    captionLabel->setPosition((sw - captionLabel->width()) / 2, std::max(K::u(24) * s, top - captionLabel->height()));
    // The table in the room between the heading and the bar.
    const float roomTop = std::max(captionLabel->y() + captionLabel->height(), top) + K::u(6) * s;
    const float roomH = sh - barH - roomTop - K::u(10) * s;
    const zem::Rect area = table->seatsArea();
    // The tighter of width and height decides the scale. For an area of 2048 by 1400 in a room of
    // 1024 by 600, width allows 0.49 and height about 0.43, so 0.43 is used. The lower limit keeps
    // the scale positive when the bar and heading leave no room.
    const float ts = std::max(0.05f, std::min(sw * 0.98f / area.width, roomH / area.height));
    table->setScale(ts);
    // Subtracting the area's scaled origin brings seats left of zero into view: with area.x at
    // -100 and a scale of 0.5, the table moves 50 to the right.
    table->setPosition((sw - area.width * ts) / 2 - area.x * ts,
                       roomTop + (roomH - area.height * ts) / 2 - area.y * ts);
}

void Replayer::show() {
    if (replay_.size() == 0) return;
    table->show(hand_, replay_.at(step_));
    captionLabel->setText(caption(step_));
    // step_ counts from zero, the counter from one.
    counter->setText(HandText::stepCount(step_ + 1, replay_.size()));
    btnPlay->setVisible(!playing_);
    btnPause->setVisible(playing_);
    if (auto t = std::dynamic_pointer_cast<QLabel>(btnSpeed->getChildByName("replay-speed-text")))
        t->setText(std::to_string(speed()) + "x");
    // The streets the hand reached can be jumped to.
    for (size_t i = 0; i < streets.size(); ++i) {
        // A start at or past the number of steps means the hand ended before that street, so its
        // button is dimmed and takes no taps.
        const bool reached = replay_.streetStart(static_cast<hh::Street>(i)) < replay_.size();
        streets[i]->setAlpha(reached ? 1.f : 0.4f);
        streets[i]->setTouchable(reached);
    }
    btnExport->setVisible(static_cast<bool>(onExport));
    if (bar) layout();
}

std::string Replayer::caption(size_t step) const {
    if (step >= replay_.size()) return {};
    return HandText::step(hand_, replay_.at(step));
}

void Replayer::stepTo(size_t step) {
    if (replay_.size() == 0) return;
    // Clamping here lets callers pass a step past the end. The subtraction needs the check for an
    // empty replay above, since size_t would wrap.
    step_ = std::min(step, replay_.size() - 1);
    // Playback stops before show() runs, so the last step already appears with the play button.
    if (step_ + 1 == replay_.size() && playing_) {
        playing_ = false;
        timer_.cancel();
    }
    show();
}

void Replayer::forward() { stepTo(step_ + 1); }

// At step 0 it stays there, as size_t would wrap on the subtraction.
void Replayer::back() { stepTo(step_ == 0 ? 0 : step_ - 1); }

void Replayer::schedule() {
    // Cancelling first keeps a single step pending, even when a speed change calls this during
    // playback.
    timer_.cancel();
    if (!playing_ || !QServices::timers) return;
    std::weak_ptr<Replayer> weak = std::static_pointer_cast<Replayer>(shared_from_this());
    // The wait is divided by the speed, so 2x halves it.
    timer_ = QServices::timers->callLater(kStepMs / speed(), [weak] {
        auto r = weak.lock();
        if (!r || r->disposed() || !r->playing_) return;
        r->forward();
        // After the last step playing_ is false, so this call returns without a new timer and the
        // chain ends.
        r->schedule();
    });
}

void Replayer::play() {
    if (replay_.size() == 0) return;
    // Played from its end, the hand starts again.
    if (step_ + 1 >= replay_.size()) step_ = 0;
    // The current step is shown at once and the next follows after one full interval. A hand of a
    // single step stops at the first tick, when stepTo() clamps to the same step.
    playing_ = true;
    show();
    schedule();
}

void Replayer::pause() {
    playing_ = false;
    timer_.cancel();
    show();
}

void Replayer::togglePlay() { playing_ ? pause() : play(); }

void Replayer::nextSpeed() {
    // Wraps from the fastest speed to the first, so one button reaches them all.
    speedIndex_ = (speedIndex_ + 1) % std::size(kSpeeds);
    show();
    // Replaces the pending wait, so the new speed applies from now and not after the next step.
    if (playing_) schedule();
}

void Replayer::slower() {
    // Unlike nextSpeed(), this stops at the first speed and doesn't wrap.
    speedIndex_ = speedIndex_ == 0 ? 0 : speedIndex_ - 1;
    show();
    if (playing_) schedule();
}

void Replayer::jump(hh::Street street) {
    const size_t at = replay_.streetStart(street);
    // A street the hand didn't reach is ignored. Playback, if running, carries on from the new
    // step.
    if (at < replay_.size()) stepTo(at);
}

bool Replayer::onKey(int32_t keyCode, bool named, int key) {
    using zem::Key;
    if (named) {
        switch (static_cast<Key>(key)) {
            case Key::Left: back(); return true;
            case Key::Right: forward(); return true;
            case Key::Up:
                // The key stops at the fastest speed, where the button would wrap. It still counts
                // as handled.
                if (speedIndex_ + 1 < std::size(kSpeeds)) nextSpeed();
                return true;
            case Key::Down: slower(); return true;
            case Key::Home: stepTo(0); return true;
            // One past the last step; stepTo() brings it back to the last.
            case Key::End: stepTo(replay_.size()); return true;
            case Key::Escape: dispose(); return true;
            default: return false;
        }
    }
    // Reached only by keys without a name; a named key not listed above has already returned
    // false.
    if (keyCode == ' ') {
        togglePlay();
        return true;
    }
    return false;
}

void Replayer::onAction(const std::shared_ptr<zem::DisplayObject>& target) {
    if (target == btnBack) back();
    else if (target == btnForward) forward();
    else if (target == btnPlay || target == btnPause) togglePlay();
    else if (target == btnSpeed) nextSpeed();
    else if (target == btnExport) {
        // The popup only hands over the record; writing it out is left to whoever set onExport.
        if (onExport) onExport(hand_);
    } else {
        for (size_t i = 0; i < streets.size(); ++i)
            if (target == streets[i]) jump(static_cast<hh::Street>(i));
    }
}

void Replayer::showNotice(const std::string& text) {
    notice->setText(text);
    notice->setVisible(true);
    // Without timers the notice simply stays. Otherwise it hides after six seconds, through a weak
    // reference because the label may be gone by then.
    if (!QServices::timers) return;
    std::weak_ptr<QLabel> weak = notice;
    noticeTimer_ = QServices::timers->callLater(6000, [weak] {
        if (auto n = weak.lock()) n->setVisible(false);
    });
}

void Replayer::onDispose() {
    // Timers and stage listeners go first, so none of them can reach the popup once the base class
    // has torn it down.
    timer_.cancel();
    noticeTimer_.cancel();
    own_.clear();
    QPopup::onDispose();
}
