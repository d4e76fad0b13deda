/*
 * Builds and drives one seat at the table, from an empty place offering "sit" to a seated player
 * with cards, bet, stack and win effects. The constructor makes every part once and leaves the
 * seat hidden; later calls mostly toggle, move or restack those parts, while the avatar and gift
 * picture are created on demand. Player data lives in the shared player object, which the bet,
 * stack and experience calls also update. The bet and the stack share one bottom strip, so showing
 * one slides the other out. Stacking order matters: the gift is repeatedly lifted back above the
 * cards.
 */
#include "scenes/game/Cell.h"

#include <cstdio>

#include "Core.h"
#include "Screens.h"
#include "Settings.h"
#include "q/utils/QbringTo.h"
#include "scenes/game/TableKit.h"

using namespace table;

namespace {
constexpr double kLineH = 50;
constexpr double kStatusSize = 30;
// Between the left edges of a seat's two hole cards.
constexpr double kHolePitch = 72;
// An art-set picture of the "others" folder.
std::string othersPicture(const std::string& file) {
    return Core::assetsPath + "assets/others" + std::to_string(static_cast<int>(Q::assetResolution)) + "/" + file +
           "?" + Q::CACHE;
}
}  // namespace

Cell::Cell(int32_t pos, std::weak_ptr<Game> table)
    : player(std::make_shared<Player>()), position(pos), game(std::move(table)) {
    const std::string n = std::to_string(pos + 1);
    bk = image("wrapper-user-" + n);
    // A background without a width or height falls back to a nominal size, because every position
    // below is derived from w_ and h_.
    w_ = bk->width() > 0 ? bk->width() : u(220);
    h_ = bk->height() > 0 ? bk->height() : u(300);

    // The winner's frame and star are added before bk, so the seat's background covers the part of
    // them that lies behind it.
    victoryBk = image("frame-user-win");
    victoryBk->setPosition(-u(10), -u(10));
    victoryBk->setVisible(false);
    victoryBk->setTouchable(false);
    addChild(victoryBk);
    star = image("victory_star");
    star->alignPivot('c', 'c');
    star->setPosition(victoryBk->x() + victoryBk->width(), victoryBk->y());
    star->setVisible(false);
    star->setTouchable(false);
    addChild(star);
    addChild(bk);

    for (int i = 0; i < 2; ++i) {
        cards[i] = std::make_shared<Card>(i);
        cards[i]->setVisible(false);
        addChild(cards[i]);
    }
    sitIcon = image("arrow-sit");
    sitIcon->setVisible(false);
    sitIcon->setTouchable(false);
    addChild(sitIcon);

    // Nearly the seat's whole width: a longer word of the language keeps its letters.
    txStatus = label(w_ * 0.94f, u(46), "OpenSans", kStatusSize, 0xFFFFFF);
    txStatus->setPosition(w_ * 0.03f, u(5));
    addChild(txStatus);

    lines = zem::Container::create();
    lines->setTouchable(false);
    // The lines rest at y = h_, just outside this clip, and slide up into it. The clip also
    // reaches a seat's width to the left, which leaves room for a holder whose x is negative on a
    // narrow seat.
    lines->setClipRect(zem::Rect{-w_, 0, 2 * w_, h_});
    betHolder = std::make_shared<BetHolder>(0, "right", 0.f, -1, kPaleGold);
    {
        auto f = betHolder->label->format();
        f.font = "OpenSans";
        betHolder->label->setFormat(f);
    }
    coinsHolder = std::make_shared<BetHolder>(-1, "right", 0.f, -1, 0xFFFFFF);
    // Both lines start in the state that slide() gives a line on its way out, so the first showBet
    // or showCoins can animate from it.
    for (auto& line : {betHolder, coinsHolder}) {
        line->setX(w_ - u(240) - u(12));
        line->setY(h_);
        line->setAlpha(0);
        line->setVisible(false);
        lines->addChild(line);
    }
    addChild(lines);

    txDownStatus = label(w_, u(kLineH), "OpenSansBold", 34, 0xFFFFFF);
    txDownStatus->setY(h_ - u(kLineH));
    txDownStatus->setVisible(false);
    addChild(txDownStatus);

    expOverlay = zem::Container::create();
    expOverlay->setTouchable(false);
    auto bar = zem::Quad::create(w_ - u(8), u(50), 0x2E9E4A);
    bar->setAlpha(0.8f);
    bar->setX(u(4));
    expOverlay->addChild(bar);
    txExp = label(w_, u(50), "OpenSansBold", 30, 0xFFFFFF);
    expOverlay->addChild(txExp);
    expOverlay->setAlpha(0);
    addChild(expOverlay);

    gift = zem::Container::create();
    gift->setX(-u(58));
    // The invisible square gives the gift slot its extent before a picture has been loaded.
    auto area = zem::Quad::create(u(100), u(100), 0);
    area->setAlpha(0);
    gift->addChild(area);
    gift->setVisible(false);
    gift->setName("gift");
    addChild(gift);

    setVisible(false);
}

float Cell::lineHeight() const { return u(kLineH); }

void Cell::joinPlayer() {
    // A robot's avatar is overwritten on each join, while another player gets the default picture
    // only when none was given.
    if (player->robot) player->avatar = othersPicture("avatar.jpg");
    else if (player->avatar.empty()) player->avatar = othersPicture("profile-default.png");
    player->sit = true;
    player->position = position;
    changeStatus(player->playerName, false);
    reset();
    setVisible(true);
    loadAvatar();
    showGift();
    // showGift() makes the slot visible before it checks for a robot, so the slot has to be hidden
    // again after that call.
    if (player->robot) gift->setVisible(false);
}

// Clears what the player showed but leaves the seat's own visibility alone; viewIcon() or
// hideIcon() decides whether the empty seat is seen.
void Cell::quitPlayer() {
    player->position = -1;
    gift->setVisible(false);
    txStatus->setText("");
    status_.clear();
    if (avatar) {
        avatar->removeFromParent(true);
        avatar.reset();
    }
    txDownStatus->setVisible(false);
    hideCards();
    hideVictory();
    for (auto& line : {betHolder, coinsHolder}) {
        // A slide still running would go on writing alpha and y over the values set below.
        QTweenManager::removeTweenOf(line.get());
        line->setVisible(false);
        line->setAlpha(0);
        line->setY(h_);
    }
}

// Moves a line between h_ (out, transparent) and lineY() (in, opaque), a travel of u(50). The
// earlier tween is dropped first, so that quick changes of bet and stack do not pull the line both
// ways.
void Cell::slide(const BetHolder::Ptr& line, bool in, bool animate) {
    QTweenManager::removeTweenOf(line.get());
    const float y = in ? lineY() : h_;
    const float a = in ? 1.f : 0.f;
    if (animate) {
        tween(line, 0.2, QTweenOptions().to("alpha", a).to("y", y));
    } else {
        line->setAlpha(a);
        line->setY(y);
    }
}

// Records the bet and swaps the bottom strip to it; animateIn applies to the line that arrives and
// animateOut to the one that leaves. With 0 the same flags pass on to showCoins, which leaves
// player->bet untouched, hence the explicit reset.
void Cell::showBet(int32_t amount, bool animateIn, bool animateOut) {
    // No bet stands: the line keeps the stack rather than showing a chip with nothing on it.
    if (amount == 0) {
        player->bet = 0;
        showCoins(player->my_game_coins, animateIn, animateOut);
        return;
    }
    betHolder->setVisible(true);
    setVisible(true);
    player->bet = amount;
    betHolder->setBet(amount);
    slide(betHolder, true, animateIn);
    slide(coinsHolder, false, animateOut);
}

// The amount is cut to a whole number, so 1500.9 is stored and shown as 1500; it must fit in
// int32_t.
void Cell::showCoins(double amount, bool animateIn, bool animateOut) {
    player->my_game_coins = static_cast<int32_t>(amount);
    coinsHolder->setBet(static_cast<int32_t>(amount));
    coinsHolder->setVisible(true);
    setVisible(true);
    slide(coinsHolder, true, animateIn);
    slide(betHolder, false, animateOut);
}

// An empty text at a robot's seat becomes the house name with the seat number counted from 1, so
// position 0 gives 1. status_ keeps the whole text for statusText(), even when the label has to
// shorten it.
void Cell::changeStatus(const std::string& text, bool highlighted) {
    std::string shown = text;
    if (shown.empty() && player->robot) shown = Q::text("ROBOT_NAME") + std::to_string(position + 1);
    highlighted_ = highlighted;
    auto f = txStatus->format();
    f.font = highlighted ? "OpenSansBold" : "OpenSans";
    f.color = highlighted ? kGold : 0xFFFFFF;
    txStatus->setFormat(f);
    status_ = shown;
    // Long names stay on the one line above the picture; a mark after the name (a house
    // player's " (house)") is kept whole and the name before it is shortened.
    std::string mark;
    if (!shown.empty() && shown.back() == ')') {
        const size_t open = shown.rfind(" (");
        // For "Bob (house)" the last " (" is at index 3, so the mark is " (house)". A text that
        // starts with " (" has no name before it and gets no mark.
        if (open != std::string::npos && open > 0) mark = shown.substr(open);
    }
    fitOneLine(*txStatus, shown, u(kStatusSize), 0.75f, mark);
}

// Returns both cards to their resting look and place without changing their visibility. Running
// tweens go first, or they would undo the reset.
void Cell::originalCards() {
    const float pitch = u(kHolePitch);
    for (int i = 0; i < 2; ++i) {
        auto& c = cards[i];
        QTweenManager::removeTweenOf(c.get());
        c->setAlpha(1);
        c->setScale(1);
        c->setRotation(0);
        // The second card keeps the seat's right edge; the first lies far enough to its left
        // that its widest rank ("10") and small suit stay clear of the second.
        c->iX = w_ - c->cardWidth() - pitch * static_cast<float>(1 - i);
        // The cards end u(50) above the seat's bottom, which is the height of the bottom line, so
        // bet and stack stay readable. goHome() uses iX and iY, so they are set before it.
        c->iY = h_ - c->cardHeight() - u(50);
        c->goHome();
    }
}

void Cell::switchCardsBack() {
    for (auto& c : cards) c->switchBack();
    QbringTo(gift.get(), "front");
}

void Cell::switchCardsFront(bool animated) {
    for (auto& c : cards) c->switchFront(animated);
    QbringTo(gift.get(), "front");
}

void Cell::hideCards() {
    for (auto& c : cards) c->setVisible(false);
}

// Lifting them in index order keeps the second card above the first where they overlap.
void Cell::cardsToFront() {
    for (auto& c : cards) QbringTo(c.get(), "front");
}

// Offers the free seat with a bobbing arrow. The arrow is centred anew on each call, so repeated
// calls do not make it drift: with a seat 300 high and an arrow 60 high it starts at y = 120 and
// bobs down to 150. The tween loops until hideIcon() removes it.
void Cell::viewIcon() {
    sitIcon->setPosition((w_ - sitIcon->width()) / 2, (h_ - sitIcon->height()) / 2);
    sitIcon->setVisible(true);
    showSit();
    QTweenManager::removeTweenOf(sitIcon.get());
    QTweenOptions bob;
    bob.to("y", sitIcon->y() + sitIcon->height() / 2);
    bob.loop = true;
    bob.reverse = true;
    tween(sitIcon, 0.5, bob);
    setVisible(true);
}

// Hides the whole seat, not just the arrow. When a player takes the seat this has to come before
// joinPlayer(), which shows the seat again but does not touch the arrow.
void Cell::hideIcon() {
    QTweenManager::removeTweenOf(sitIcon.get());
    sitIcon->setVisible(false);
    txDownStatus->setVisible(false);
    setVisible(false);
}

void Cell::showSit() {
    victoryBk->setVisible(false);
    txDownStatus->setText(Q::text("SIT"));
    txDownStatus->setVisible(true);
    setVisible(true);
}

void Cell::hideDownStatus() { txDownStatus->setVisible(false); }

// Puts the player's name back in place of the last action and ends the win look; cards, bet and
// stack stay as they are.
void Cell::reset() {
    txDownStatus->setVisible(false);
    changeStatus(player->playerName, false);
    hideVictory();
}

void Cell::showVictory(int32_t experience) {
    victoryBk->setVisible(true);
    star->setVisible(true);
    // The star restarts from the small scale each time, since hideVictory() only hides it and
    // leaves its scale where the last pulse put it.
    star->setScale(0.2f);
    QTweenManager::removeTweenOf(star.get());
    QTweenOptions twinkle;
    twinkle.to("scaleX", 0.6).to("scaleY", 0.6);
    twinkle.reverse = true;
    tween(star, 0.4, twinkle);
    if (experience != 0) animateExp(experience);
    QbringTo(gift.get(), "front");
    screens().celebrateWin(*this);
}

void Cell::hideVictory() {
    victoryBk->setVisible(false);
    star->setVisible(false);
}

void Cell::animateExp(int32_t amount) {
    player->exp = amount;
    // Removes both tweens of an earlier gain; otherwise its delayed fade could blank the new one.
    QTweenManager::removeTweenOf(expOverlay.get());
    expOverlay->setAlpha(1);
    expOverlay->setY(h_ / 2);
    txExp->setText(Q::text("EXP") + " +" + std::to_string(amount));
    QbringTo(expOverlay.get(), "front");
    // The gain rises from the middle to 12% of the height, for example from 150 to 36 on a seat
    // 300 high. The fade starts at 2.5 and takes 0.3, so the text is gone at 2.8, before the rise
    // ends at 3.
    tween(expOverlay, 3, QTweenOptions().to("y", h_ * 0.12));
    QTweenOptions fade;
    fade.to("alpha", 0);
    fade.delay = 2.5;
    tween(expOverlay, 0.3, fade);
}

// Applies the visibility for robots too, but loads a picture only for other players. The cell must
// already be owned by a shared_ptr, so this cannot be called from the constructor.
void Cell::showGift(bool visibleFlag) {
    gift->setVisible(visibleFlag);
    if (player->robot) return;
    std::weak_ptr<Cell> weak = std::static_pointer_cast<Cell>(shared_from_this());
    Settings::loadGift(*player, [weak](const std::any&, zem::Texture::Ptr picture, bool) {
        auto self = weak.lock();
        // The picture may arrive after the seat has been destroyed or disposed, which is why the
        // callback holds only a weak pointer.
        if (!self || self->disposed() || !picture) return;
        if (self->giftPicture) self->giftPicture->removeFromParent(true);
        self->giftPicture = zem::Image::create(picture);
        self->giftPicture->setTouchable(false);
        self->giftPicture->setWidth(u(120));
        self->giftPicture->setHeight(u(120));
        // (100 - 120) / 2 = -10: the picture is wider than the slot and overhangs it equally on
        // both sides.
        self->giftPicture->setX((u(100) - u(120)) / 2);
        self->gift->addChild(self->giftPicture);
        // The picture's lower edge meets the top of the bottom caption.
        self->gift->setY(self->txDownStatus->y() - u(120));
    });
}

void Cell::loadAvatar() {
    if (avatar) avatar->removeFromParent(true);
    avatar = std::make_shared<Avatar>(player->avatar, w_ - u(4), h_ - u(100));
    avatar->setPosition(u(4), u(52));
    // Placed directly above the background, so the status text and bottom line stay over the
    // picture. The calls below then stack cards, gift and experience gain in that order on top.
    addChildAt(avatar, getChildIndex(bk.get()) + 1);
    avatar->begin();
    cardsToFront();
    QbringTo(gift.get(), "front");
    QbringTo(expOverlay.get(), "front");
}
