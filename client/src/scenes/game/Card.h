#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "display/Container.h"
#include "display/Image.h"

// One playing card: a back, or a face drawn from its rank and suit symbols, with the
// three-step animated flip. Board cards and hole cards alike.
class Card : public zem::Container {
public:
    using Ptr = std::shared_ptr<Card>;
    explicit Card(int32_t id);

    int32_t id;
    int32_t num = 0;   // 2-10, 11 jack, 12 queen, 13 king, 1 ace
    int32_t type = 0;  // 1 diamonds, 2 hearts, 3 spades, 4 clubs
    bool isFront = false;
    std::optional<double> iX, iY;  // the home place, once given

    // Stores the rank and suit (nothing is drawn).
    void generate(int32_t rank, int32_t suit);
    // Draws the face symbols and makes the card visible.
    void showCard();
    void switchFront(bool animated = true);
    // Face down: the small pair of a seat.
    void switchBack();
    // Ends a turn that the frames no longer drive (a window resize clears the running tweens):
    // a shown card marked face up stands upright at full width with its face.
    void settle();
    // A rank and suit that name a real card.
    bool known() const { return num >= 1 && num <= 13 && type >= 1 && type <= 4; }
    // Width and height of the card's background.
    float cardWidth() const;
    float cardHeight() const;
    // Puts the card at its home place when one is known.
    void goHome();

    std::shared_ptr<zem::Image> bk, rankSym, suitSmall, suitBig, overlay;

private:
    void showFace();
    void setSymbolsVisible(bool on);
};
