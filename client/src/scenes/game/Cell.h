#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "scenes/game/Avatar.h"
#include "scenes/game/BetHolder.h"
#include "scenes/game/Card.h"
#include "Player.h"

class Game;

// One seat of the table: its background, the player's picture, name or last action, two
// hole cards, the bottom line (bet or stack), the free-seat arrow and caption, the winner's
// look, the experience gain and the gift slot.
class Cell : public zem::Container {
public:
    using Ptr = std::shared_ptr<Cell>;
    Cell(int32_t position, std::weak_ptr<Game> game);

    void joinPlayer();
    void quitPlayer();
    // The bet on the bottom line; a bet of 0 shows the stack instead.
    void showBet(int32_t amount, bool animateIn = true, bool animateOut = true);
    void showCoins(double amount, bool animateIn = true, bool animateOut = true);
    void changeStatus(const std::string& text, bool highlighted = true);
    void originalCards();
    void switchCardsBack();
    void switchCardsFront(bool animated = true);
    void hideCards();
    void viewIcon();
    void hideIcon();
    void showSit();
    void hideDownStatus();
    void reset();
    void showVictory(int32_t experience = 0);
    void hideVictory();
    void animateExp(int32_t amount);
    void showGift(bool visible = true);
    void loadAvatar();
    // Brings both hole cards above the seat's other parts.
    void cardsToFront();

    // The seat's size (its background's).
    float seatWidth() const { return w_; }
    float seatHeight() const { return h_; }
    // Where a shown bottom line stands.
    float lineY() const { return h_ - lineHeight(); }
    float lineHeight() const;
    // The status shown now (whole, though the label may show it shortened) and whether it is
    // highlighted.
    const std::string& statusText() const { return status_; }
    bool statusHighlighted() const { return highlighted_; }
    bool sitArrowShown() const { return sitIcon->visible() && visible(); }

    std::shared_ptr<Player> player;
    int32_t position;
    std::weak_ptr<Game> game;

    std::shared_ptr<zem::Image> victoryBk, star, bk, sitIcon;
    std::array<Card::Ptr, 2> cards;
    std::shared_ptr<zem::TextField> txStatus, txDownStatus, txExp;
    std::shared_ptr<zem::Container> lines, expOverlay, gift;
    std::shared_ptr<zem::Image> giftPicture;
    BetHolder::Ptr betHolder, coinsHolder;
    Avatar::Ptr avatar;

private:
    void slide(const BetHolder::Ptr& line, bool in, bool animate);
    float w_ = 0, h_ = 0;
    std::string status_;
    bool highlighted_ = false;
};
