/*
 * Shows a pill with the seconds left and hides it when they run out. start() resets a one-second
 * QTimer, and each tick derives the remaining time from the timer's count instead of decrementing
 * a field. The first display comes from calling onTick directly, before a second has passed.
 */
#include "scenes/game/StartGame.h"

#include <string>

#include "scenes/game/TableKit.h"

using namespace table;

StartGame::StartGame() {
    setTouchable(false);
    setVisible(false);
    auto t = tex("bets-on-table");
    // The slice ratio must stay below one half so that the two caps leave a middle to stretch: a
    // texture u(100) wide gives 0.4, while one u(80) wide would give 0.5 and takes 0.3 instead.
    const float ratio = t && t->width() > 0 ? u(40) / t->width() : 0.3f;
    bk = zem::ThreeSliceImage::create(t, ratio < 0.45f ? ratio : 0.3f);
    bk->setWidth(u(130));
    bk->setY(-bk->height() / 2);
    addChild(bk);
    label = table::label(u(110), bk->height(), "OpenSansBold", 40, kCream);
    label->setPosition(u(20), -bk->height() / 2);
    addChild(label);
    gameTimer = std::make_shared<GameTimer>();
    gameTimer->setX(u(30) - gameTimer->width() / 2 + u(10));
    gameTimer->setScale(0.8f);
    addChild(gameTimer);
    timer = std::make_unique<QTimer>(1000, [this](const QTimerEvent&) { onTick(); });
}

StartGame::~StartGame() = default;

void StartGame::start(int32_t seconds) {
    total_ = seconds;
    if (timer->timer) {
        timer->timer->reset();
        timer->timer->setRepeatCount(seconds > 0 ? seconds : 1);
        if (seconds > 0) timer->timer->start();
    }
    // This must precede onTick: for zero or negative seconds, onTick calls stop() and hides the
    // badge again.
    setVisible(true);
    onTick();
}

void StartGame::onTick() {
    const int done = timer->timer ? timer->timer->currentCount() : 0;
    // After start(5), counts 0 to 5 show 5, 4, 3, 2, 1 and then 0, where the badge hides.
    remaining_ = total_ - done;
    if (remaining_ <= 0) {
        remaining_ = 0;
        stop();
    }
    label->setText(std::to_string(remaining_));
}

void StartGame::stop() {
    if (timer && timer->timer) timer->timer->stop();
    setVisible(false);
}

void StartGame::onDispose() {
    // The timer's callback holds a raw this, so the timer is shut down before the container.
    if (timer) timer->onDispose();
    zem::Container::onDispose();
}
