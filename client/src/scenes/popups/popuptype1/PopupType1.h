#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/Quad.h"
#include "q/QDropDown.h"
#include "q/QRadio.h"
#include "q/QTextArea.h"
#include "q/QToggle.h"
#include "scenes/popups/popuptype1/ItemsHolder.h"
#include "scenes/popups/popuptype1/SubTabs.h"
#include "scenes/popups/popuptype1/Tab4Item.h"
#include "scenes/popups/popuptype1/UserInfo.h"

// The player profile: statistics, achievements, the local player's items (choosing the gift
// shown at the table) and, for another player, a report form.
//
// Opening: Popups::showProfile(player, tab) (tab 0 statistics, 1 achievements, 2 items), or
//   Settings::showPopup(std::make_shared<PopupType1>(player, tab));
// At the table, a seat's item-change message calls PopupType1::removeBlocker().
class PopupType1 : public UserInfo {
public:
    static constexpr int32_t TAB_STATS = 0, TAB_ACHIEVEMENTS = 1, TAB_ITEMS = 2, TAB_REPORT = 3;
    // How long an item change may wait for the server before the screen is unblocked.
    static constexpr int64_t BLOCKER_TIMEOUT_MS = 15000;
    // The full-screen blocker while an item change waits for the server; outlives the popup.
    static std::shared_ptr<zem::Quad> bigBk;
    static void removeBlocker();

    PopupType1(std::shared_ptr<Player> player, int32_t tab = 0);

    void showTabs(int32_t tab, bool direct = false) override;
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;

    // Achievements of category c (0..2) into their holder.
    void showCategory(int32_t c);
    // The items tab's tiles.
    void loadItems();
    // A tap on the items tab's tile of that item id with that picture.
    void pickItem(int32_t id, const std::string& picture, const std::shared_ptr<zem::DisplayObject>& tile);
    // The change button: blocker on, select-item request.
    void changeItem();
    // Reason n (1..4) of the report form.
    void selectReason(int32_t n);
    void submitReport();

    // Statistics.
    std::shared_ptr<zem::Container> statsTab, achievementsTab, itemsTab, reportTab;
    std::vector<std::pair<QLabel::Ptr, QLabel::Ptr>> statRows;
    QToggle::Ptr muted;
    QLabel::Ptr mutedLabel;
    // The own profile's way to the hand history.
    QButton::Ptr btnHistory;
    std::vector<std::shared_ptr<zem::Container>> recentSlots;
    std::vector<std::shared_ptr<zem::Container>> bestCards;
    // Achievements.
    SubTabs::Ptr subTabs;
    std::vector<ItemsHolder::Ptr> achievementHolders;
    int32_t category = -1;
    // Items.
    ItemsHolder::Ptr itemsHolder;
    QLabel::Ptr itemsNotFound;
    zem::Image::Ptr itemOverlay;
    QButton::Ptr btnChange;
    std::vector<QButton::Ptr> itemTiles;
    int32_t pickedItem = -1;
    // Report.
    std::vector<Tab4Item::Ptr> reasons;
    QRadio reasonRadio;
    QDropDown::Ptr dropDown;
    QTextArea::Ptr reportText;
    QButton::Ptr btnSubmit;

private:
    void buildStats();
    void buildAchievements();
    void buildItems();
    void buildReport();
    void rebuild(int32_t tab);
    zem::TimerHandle rebuildTimer_, reportTimer_;
    bool reportSent_ = false;
    std::vector<zem::TimerHandle> loads_;
    static zem::TimerHandle blockerTimer_;
    static zem::SubscriptionBag blockerSubs_;
};
