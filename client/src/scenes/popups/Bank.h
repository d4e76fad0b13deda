#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Settings.h"
#include "sfs/records/CItem.h"
#include "scenes/popups/PopupTab.h"

// The bank: packages of chips and Zem bought through the phone store or the hosting page, and
// the daily bonus claimed by a Facebook share.
//
// Opening: Popups::showBank(tab) (tab 0 chips, 1 Zem), or
//   Settings::showPopup(std::make_shared<Bank>(tab));
// A purchase straight away without showing it: Popups::buyExternal(offerId).
// The offer lists are the session's: Core stores them at session start and on every shop update.
class Bank : public PopupTab {
public:
    static inline std::vector<COfferZem>& ZEM_ITEMS = Settings::OFFERS_ZEM;
    static inline std::vector<COfferChips>& TOTAL_FUNDS_ITEMS = Settings::OFFERS_CHIPS;
    static void resetOffers() {
        ZEM_ITEMS.clear();
        TOTAL_FUNDS_ITEMS.clear();
    }

    // tab 0: chips, 1: Zem.
    explicit Bank(int32_t tab = 0);

    // As if the buy button of that offer had been pressed; nothing when no row has it.
    void buyExternal(const std::string& offerId);
    // Starts the purchase, or with share the daily-bonus share, on the running target.
    static void buyItem(const std::string& offerId, bool share = false);
    // The address of the daily-bonus share picture for a random value r in [0, 1).
    static std::string sharePicture(double r);

    void showTabs(int32_t tab, bool direct = false) override;
    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;

    // One row's parts, for the screens and the tests.
    struct Row {
        int32_t offerId = 0;
        std::shared_ptr<zem::Container> view;
        QLabel::Ptr amount, price, badgeText, bonusMarker;
        zem::Image::Ptr badge;
        QButton::Ptr button;
        bool striped = false;
        bool daily = false;
    };
    std::vector<Row> chipRows, zemRows;
    std::vector<QButton::Ptr> buttons;
    QLabel::Ptr note;

private:
    Row buildRow(int32_t index, int32_t offerId, const std::string& amount, bool zem, const std::string& bonus,
                 int32_t extraFlag, const std::string& priceUsd, const std::string& iosId, const std::string& iosPrice,
                 const std::string& androidId, const std::string& androidPrice);
    void press(int32_t offerId);
    std::vector<Row>& rowsOf(int32_t tab) { return tab == 0 ? chipRows : zemRows; }
};
