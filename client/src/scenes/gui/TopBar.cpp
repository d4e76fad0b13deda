/*
 * Builds the strip of profile, balances and buttons into a scene, lays it out, and answers its
 * clicks, text updates and animations. The scene owns the blocks, while the static members here
 * hold weak pointers, so callers reach the blocks through accessors that yield nullptr once they
 * are gone. onCreate has to run before the other calls have an effect. It fills the texts itself,
 * but the final placing is left to onResize, which measures the blocks and decides whether two of
 * the buttons must make room.
 */
#include "scenes/gui/TopBar.h"

#include <cmath>

#include "Settings.h"
#include "display/Juggler.h"
#include "q/Q.h"
#include "q/QScene.h"
#include "q/tween/Elastic.h"
#include "q/tween/QTweenManager.h"
#include "q/utils/QbringTo.h"
#include "Screens.h"

std::weak_ptr<TopLeft> TopBar::topLeft_;
std::weak_ptr<TopMiddle> TopBar::middleBar_;
std::weak_ptr<TopBarRightButtons> TopBar::right_;
std::weak_ptr<zem::Image> TopBar::bk_;
bool TopBar::onTable_ = false;

namespace {
template <class T>
std::shared_ptr<T> live(const std::weak_ptr<T>& w) {
    // A disposed block can still be alive while someone holds a pointer to it, so a successful
    // lock alone isn't enough: disposed objects count as gone too.
    auto p = w.lock();
    return p && !p->disposed() ? p : nullptr;
}
}  // namespace

std::shared_ptr<TopLeft> TopBar::topLeft() { return live(topLeft_); }
std::shared_ptr<TopMiddle> TopBar::middleBar() { return live(middleBar_); }
std::shared_ptr<TopBarRightButtons> TopBar::topBarRightButtons() { return live(right_); }
std::shared_ptr<zem::Image> TopBar::bk() { return live(bk_); }

void TopBar::onCreate(QScene& scene) {
    const bool mobile = Settings::isMobile();
    onTable_ = scene.id == "Game";
    auto left = std::make_shared<TopLeft>();
    auto middle = std::make_shared<TopMiddle>();
    auto right = std::make_shared<TopBarRightButtons>();
    // On a mobile table the blocks are created but hidden, so the accessors still return them and
    // the updates still reach them.
    if (onTable_ && mobile) {
        left->setVisible(false);
        middle->setVisible(false);
        right->setVisible(false);
    }
    const double byHeight = mobile ? 0.115 : 0.078;
    auto background = zem::Image::create(Q::getTexture("background-floor-over"));
    background->setTouchable(false);
    background->setVisible(!mobile);
    // Added before the three blocks, so it lies beneath them. It takes no touches either.
    scene.addChild(background);
    scene.addChild(scene.addResponsiveChild(right, {{"scaleByHeight", byHeight}, {"x", 0.99}, {"align", "tr"}}, 0));
    scene.addChild(scene.addResponsiveChild(middle, {{"scaleByHeight", byHeight}}, 0));
    scene.addChild(scene.addResponsiveChild(left, {{"scaleByHeight", byHeight}}, 0));
    const float y = static_cast<float>(8 * Q::assetsScaleFactor);
    for (zem::DisplayObject* b :
         {static_cast<zem::DisplayObject*>(left.get()), static_cast<zem::DisplayObject*>(middle.get()),
          static_cast<zem::DisplayObject*>(right.get())})
        b->setY(y);
    // The pointers have to be stored before onSetText below, which finds the blocks through the
    // accessors and would otherwise change nothing.
    topLeft_ = left;
    middleBar_ = middle;
    right_ = right;
    bk_ = background;
    left->setSignal(0);
    left->setLevel(Settings::me ? Settings::me->prog_level : 0);
    onSetText();
}

void TopBar::onResize() {
    auto left = topLeft();
    auto middle = middleBar();
    auto right = topBarRightButtons();
    // The layout compares the three blocks with each other, so it needs all of them.
    if (!left || !middle || !right) return;
    const double W = Q::stageWidth;
    const float f = static_cast<float>(Q::assetsScaleFactor);
    if (auto b = bk()) {
        b->setWidth(static_cast<float>(2 * W));
        b->setHeight(static_cast<float>(Q::stageHeight * 0.078 + 20 * f));
        // Twice the stage width starting half a stage to the left: with W = 1000 the picture runs
        // from -500 to 1500 and overlaps both sides.
        b->setPosition(static_cast<float>(-W / 2), -4 * f);
    }
    // The right group keeps its place whether or not two of its buttons are hidden.
    right->setX(static_cast<float>(0.99 * W - right->fullWidth() * right->scaleX()));
    left->setX(8 * f);
    auto* parent = middle->parent();
    // Shifts the middle block so that its measured right edge lands a small gap before the right
    // group, plus extra. It works from bounds, not from x plus width, so icons sticking out and
    // the current scale are counted. With bounds from 300 to 700 and end at 780, x grows by 80.
    auto placeMiddle = [&](float extra) {
        const zem::Rect b = middle->getBounds(parent);
        const float end = right->x() - static_cast<float>(8 * Q::scaleFactor);
        middle->setX(middle->x() + end - (b.x + b.width) + extra);
    };
    placeMiddle(0);
    const zem::Rect mb = middle->getBounds(parent);
    const zem::Rect lb = left->getBounds(parent);
    // Both bounds are taken in the middle block's parent, so they can be compared directly. The
    // bar is narrow when the balances, placed against the right group, would reach into the
    // profile block.
    const bool narrow = mb.x < lb.x + lb.width;
    right->btnAchievements->setVisible(!narrow);
    right->btnItems->setVisible(!narrow);
    if (!narrow) return;
    // Hiding two buttons frees room, and the middle block moves right by two scaled button widths
    // plus one padding. At scale 0.5 and a button width of 100 that is 100 plus the padding.
    const float shift = static_cast<float>(2 * (right->scaleX() * right->btnAchievements->buttonWidth()) +
                                           TopBarRightButtons::RIGHT_BUTTONS_PADDING);
    placeMiddle(shift);
    // Still too wide for the room left: the amounts get smaller rather than cover the profile.
    const zem::Rect now = middle->getBounds(parent);
    const float start = lb.x + lb.width + static_cast<float>(8 * Q::scaleFactor);
    const float end = now.x + now.width;
    if (now.x < start && end > start) {
        // Shrinks the block to the room between start and its present right edge: from 100 to 500
        // with start at 180, the factor is 320 / 400 = 0.8. The test for end > start keeps the
        // factor above zero. Scaling moves the right edge, so the block is placed once more.
        middle->setScale(middle->scaleX() * (end - start) / now.width);
        placeMiddle(shift);
    }
}

void TopBar::onSetText() {
    if (auto l = topLeft()) l->onSetText();
    if (auto m = middleBar()) m->onSetText();
}

// Targets are matched by identity against the live blocks. A click that checkGuest stops still
// returns true, because it hit a control of the bar and the caller shouldn't look further. The
// leaderboard and the settings open without that check.
bool TopBar::onClick(const std::shared_ptr<zem::DisplayObject>& target) {
    if (!target) return false;
    auto left = topLeft();
    auto middle = middleBar();
    auto right = topBarRightButtons();
    if (left && target == TopLeft::middle) {
        if (!Settings::checkGuest()) screens().showProfile(0);
        return true;
    }
    if (middle && target == middle->goldCoins) {
        if (!Settings::checkGuest()) screens().showBank(1);
        return true;
    }
    if (middle && (target == middle->coins || target == middle->buyHint)) {
        if (!Settings::checkGuest()) screens().showBank(0);
        return true;
    }
    if (!right) return false;
    if (target == right->btnItems) {
        if (!Settings::checkGuest()) screens().showProfile(2);
    } else if (target == right->btnAchievements) {
        if (!Settings::checkGuest()) screens().showProfile(1);
    } else if (target == right->btnLeaderboards) {
        screens().showLeaderboard();
    } else if (target == right->btnShop) {
        if (!Settings::checkGuest()) screens().showShop(0);
    } else if (target == right->btnSettings) {
        screens().showSettings();
    } else {
        return false;
    }
    return true;
}

void TopBar::animate(const std::shared_ptr<zem::Image>& icon, const QButton::Ptr& amount, double delay) {
    if (!icon || !amount) return;
    std::weak_ptr<zem::Image> wi = icon;
    std::weak_ptr<zem::TextField> wt = amount->textRenderer();
    // The run may start after a delay, by which time the scene can be gone, so it holds only weak
    // pointers and looks again before touching anything.
    auto run = [wi, wt] {
        auto i = wi.lock();
        auto t = wt.lock();
        if (!i || !t || i->disposed()) return;
        // Tweens still running from an earlier call are dropped first, or they would go on
        // changing the same properties as the new ones.
        QTweenManager::removeTweenOf(i.get());
        QTweenManager::removeTweenOf(t.get());
        i->setScale(1.8f);
        i->setAlpha(0.5f);
        i->setRotation(0);
        t->setScaleX(1.3f);
        t->setAlpha(0);
        QTweenOptions spin;
        spin.to("rotation", 2 * M_PI).to("scaleX", 1).to("scaleY", 1).to("alpha", 1);
        spin.ease = Elastic::easeOut;
        QTweenManager::addTween(i, 2, spin);
        QTweenOptions text;
        text.to("scaleX", 1).to("alpha", 1);
        text.ease = Elastic::easeOut;
        QTweenManager::addTween(t, 2, text);
    };
    // Without a juggler there is nothing to wait on, so the animation starts at once.
    if (auto* j = Q::juggler()) j->delayedCall(std::weak_ptr<const void>(icon), delay, run);
    else run();
}

void TopBar::animateTotalFunds() {
    if (auto m = middleBar()) animate(m->coinsIcon, m->coins, 0.25);
}

void TopBar::animateZem() {
    if (auto m = middleBar()) animate(m->goldCoinsIcon, m->goldCoins, 0.1);
}

void TopBar::top() {
    // Raised from right to left, so the profile block ends up in front of the other two. Blocks
    // that are gone come as null and are skipped.
    for (zem::DisplayObject* b :
         {static_cast<zem::DisplayObject*>(topBarRightButtons().get()),
          static_cast<zem::DisplayObject*>(middleBar().get()), static_cast<zem::DisplayObject*>(topLeft().get())})
        if (b) QbringTo(b, "front");
}

void TopBar::refreshBalances() {
    if (auto m = middleBar()) m->onSetText();
}

void TopBar::refreshLevel() {
    if (auto l = topLeft()) l->onSetText();
}

void TopBar::setLevelBar(double progress) {
    if (auto l = topLeft()) l->setLevel(progress);
}

void TopBar::reset() {
    topLeft_.reset();
    middleBar_.reset();
    right_.reset();
    bk_.reset();
    // TopLeft::middle is a shared pointer, unlike the weak ones above, and would keep the profile
    // button alive after its scene.
    TopLeft::middle.reset();
    onTable_ = false;
}
