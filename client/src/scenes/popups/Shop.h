#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Image.h"
#include "q/QRadio.h"
#include "q/QScene.h"
#include "Player.h"
#include "scenes/popups/Holder.h"
#include "scenes/popups/PopupTab.h"
#include "sfs/records/CItem.h"
#include "time/TimerService.h"
#include "ui/ScrollContainer.h"

// The shop: items for oneself, for another player at the table or for every other seated
// player, paid in chips or Zem. One tab per catalogue category.
//
// Opening: Popups::showShop(player, game, tab), or
//   Settings::showPopup(std::make_shared<Shop>(player, game, tab));
// player is the local player from the lobby and the top bar, a seat's player at the table;
// game is the table scene when opened from a seat (nullptr otherwise).
class Shop : public PopupTab {
public:
    // How long a purchase may wait for the server before the shop gives up on it.
    static constexpr int64_t PURCHASE_TIMEOUT_MS = 15000;

    Shop(std::shared_ptr<Player> player, std::shared_ptr<QScene> game = nullptr, int32_t tab = 0);

    void showTabs(int32_t tab, bool direct = false) override;
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    // Closing is refused while a purchase waits for the server.
    void dispose() override;
    void onDispose() override;

    // Selects the loaded item at that index of items (as a tap on it does).
    void selectItem(int32_t index);
    // "BUY".
    void buy();
    // The uids the current recipient choice stands for.
    std::vector<std::string> recipients() const;

    struct Loaded {
        std::shared_ptr<const CItem> item;
        zem::Image::Ptr image;
    };
    std::shared_ptr<Player> player;
    std::weak_ptr<QScene> game;
    std::vector<Loaded> items;
    int32_t selItem = -1;
    zem::Image::Ptr crrItem;
    QRadio radio;
    Holder::Ptr holder;
    QButton::Ptr choiceMe, choiceTarget, choiceAll;
    QButton::Ptr btnBuy;
    QLabel::Ptr alreadyBought, priceChips, priceZem, hint, marks;
    std::shared_ptr<zem::Container> panel;
    zem::ScrollContainer::Ptr strip;
    std::vector<Holder::Ptr> slots;

private:
    QButton::Ptr makeChoice(const std::string& text, float y);
    void onChoice(const QRadio::Item& item);
    void applyAlreadyBought();
    void showPanel(bool on);
    void fillStrip(int32_t tab);
    void onStripTouch(zem::Event& e);
    std::vector<int32_t> categoryIds_;
    zem::TimerHandle fillTimer_, timeout_;
    std::vector<zem::TimerHandle> loads_;
    float touchX_ = 0;
    bool touchDown_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
