/*
 * Carries a bought gift from the buyer's seat to each target seat. A purchase message starts a
 * picture load per target, the loaded picture flies across the table's layer, and on landing the
 * target's record takes the item and its slot reloads. A change of shown item skips the flight and
 * only updates record and slot. Seat numbers are turned from the server's into the table's on
 * entry, and callbacks that outlive the object are stopped by a shared life token.
 */
#include "scenes/game/extras/GiftFlights.h"

#include "Screens.h"
#include "Core.h"
#include "Settings.h"
#include "q/Q.h"
#include "q/tween/QTweenManager.h"
#include "Player.h"
#include "scenes/gui/ExtrasKit.h"
#include "sfs/records/SfsIngame.h"

namespace {
bool validSeat(int32_t seat) { return seat >= 0 && seat < 10; }
// The server numbers the seats 1-10; the table's seats are 0-9.
int32_t seatOfNumber(int32_t number) { return number - 1; }
}  // namespace

GiftFlights::~GiftFlights() {
    for (auto& g : gifts)
        if (g) g->removeFromParent(true);
}

void GiftFlights::onInGamePurchaseSee(const SfsIngamePurchaseSee& msg) {
    const int32_t source = seatOfNumber(msg.source_index);
    for (int32_t number : msg.target_indexes) {
        const int32_t target = seatOfNumber(number);
        if (!validSeat(target)) continue;
        const auto& me = Settings::me;
        // Only when the local player is among the targets is the item checked against its record
        // and the shop closed.
        if (me && me->active && me->position == target) {
            Core::checkItem(msg.item_permanent, msg.item_id, msg.item, 0);
            screens().closeShop();
        }
        // The token dies with this object. Callbacks test it before touching `this`, because a
        // load or tween may finish after the table has gone.
        std::weak_ptr<int> alive = alive_;
        const std::string item = msg.item;
        Settings::loadItem(item, target, [this, alive, source, item](const std::any& ctx, zem::Texture::Ptr pic, bool) {
            const auto* seat = std::any_cast<int32_t>(&ctx);
            if (alive.expired() || !seat || !pic) return;
            onGiftLoaded(source, *seat, item, pic);
        });
    }
}

void GiftFlights::onGiftLoaded(int32_t source, int32_t target, const std::string& item,
                               const zem::Texture::Ptr& picture) {
    if (!validSeat(target) || !picture) return;
    auto layer = hooks_.layer();
    if (!layer) return;
    auto& slot = gifts[size_t(target)];
    // A newer gift for the same seat replaces the one still in the air.
    if (slot) {
        // The old picture's tweens go before the picture does, so the replaced flight does not
        // land as well.
        QTweenManager::removeTweenOf(slot.get());
        slot->removeFromParent(true);
    }
    auto img = zem::Image::create(picture);
    img->setTouchable(false);
    const float size = float(extras::u(SIZE));
    if (picture->width() > 0 && picture->height() > 0) {
        // Each side is scaled on its own, so a picture that is not square still fills a square of
        // SIZE.
        img->setScaleX(size / picture->width());
        img->setScaleY(size / picture->height());
    }
    const zem::Point from = hooks_.seatCentre(source);
    const zem::Point to = hooks_.giftSlot(target);
    // Seat points are centres while the position is the picture's corner, hence half the size off:
    // a centre at 300 with size 120 gives 240.
    img->setPosition(from.x - size / 2, from.y - size / 2);
    img->setAlpha(0);
    layer->addChild(img);
    slot = img;

    QTweenOptions fade;
    fade.to("alpha", 1);
    QTweenManager::addTween(img, FADE_IN, std::move(fade));
    QTweenOptions fly;
    fly.to("x", to.x - size / 2).to("y", to.y - size / 2);
    std::weak_ptr<int> alive = alive_;
    fly.onComplete = [this, alive, target, item] {
        if (!alive.expired()) endGiftAnim(target, item);
    };
    QTweenManager::addTween(img, FLIGHT, std::move(fly));
}

void GiftFlights::endGiftAnim(int32_t target, const std::string& item) {
    if (!validSeat(target)) return;
    if (auto rec = hooks_.record(target)) rec->gift = item;
    // Holds this very picture, not the array slot: a newer gift may take the slot before the
    // reload ends and must not be hidden. The landed picture stays visible until the seat's own is
    // in, so there is no gap between them.
    std::weak_ptr<zem::Image> flying = gifts[size_t(target)];
    hooks_.showGift(target, [flying] {
        if (auto img = flying.lock()) img->setVisible(false);
    });
}

void GiftFlights::onInGameSelectItem(const SfsIngameSelectItem& msg) {
    const int32_t seat = seatOfNumber(msg.player_index);
    if (!validSeat(seat)) return;
    auto rec = hooks_.record(seat);
    // A record that is not sitting keeps its gift, and the profile blocker stays too.
    if (!rec || !rec->sit) return;
    rec->gift = msg.item_name;
    hooks_.showGift(seat, nullptr);
    hooks_.removeProfileBlocker();
}
