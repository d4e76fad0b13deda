#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "display/Image.h"
#include "display/Texture.h"
#include "scenes/game/extras/TableHooks.h"

struct SfsIngamePurchaseSee;
struct SfsIngameSelectItem;

// Gifts at the table: a bought item's picture flies from the buyer's seat to each target seat's
// gift slot, and the seat then shows it; a player's change of shown item reloads its slot.
// The table calls `onInGamePurchaseSee` ("MIPRS") and `onInGameSelectItem` ("MISIT"), whose seat
// numbers are the server's 1-10; the hooks and `gifts` take the table's seats 0-9.
class GiftFlights {
public:
    explicit GiftFlights(TableHooks& hooks) : hooks_(hooks) {}
    ~GiftFlights();

    void onInGamePurchaseSee(const SfsIngamePurchaseSee& msg);
    void onInGameSelectItem(const SfsIngameSelectItem& msg);
    // The item's picture is in: it starts flying from the source seat to the target seat (0-9).
    void onGiftLoaded(int32_t source, int32_t target, const std::string& item, const zem::Texture::Ptr& picture);
    // The picture has landed: the target's gift becomes the item and the slot reloads.
    void endGiftAnim(int32_t target, const std::string& item);

    static constexpr double SIZE = 120;     // design units
    static constexpr double FADE_IN = 0.1;  // nominal seconds
    static constexpr double FLIGHT = 1;

    // The picture flying towards each seat, or none.
    std::array<zem::Image::Ptr, 10> gifts;

private:
    TableHooks& hooks_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
