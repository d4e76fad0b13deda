#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/popups/PopupTab.h"
#include "scenes/popups/popuptype1/SubTabs.h"
#include "sfs/records/CShowdown.h"
#include "time/TimerService.h"
#include "ui/ScrollContainer.h"

// The leaderboard: two periods (all time, this month) as tabs, two rankings as sub-tabs. Asks
// the server for the lists each time it opens; the local player's row is highlighted.
//
// Opening: Popups::showLeaderboard(), or Settings::showPopup(std::make_shared<Top>());
class Top : public PopupTab {
public:
    static inline std::vector<CLeader> GENERAL, USER, GENERAL_MONTH, USER_MONTH;
    static void resetLists() {
        GENERAL.clear();
        USER.clear();
        GENERAL_MONTH.clear();
        USER_MONTH.clear();
    }

    Top();
    void showTabs(int32_t tab, bool direct = false) override;
    void onDispose() override;
    // The list of the current tab and sub-tab.
    const std::vector<CLeader>& currentList() const;
    // Removes the rows at once and draws the current list 0.5 s later.
    void draw();
    void selectSubTab(int32_t i);

    // One drawn row.
    struct Row {
        std::shared_ptr<zem::Container> view;
        QLabel::Ptr rank, name, rating;
        float rankBoxWidth = 0;
        bool striped = false, highlighted = false;
    };
    std::vector<Row> rows;
    std::vector<zem::ScrollContainer::Ptr> lists;
    SubTabs::Ptr subTabs;
    int32_t subTab = 0;
    bool received = false;

private:
    void drawNow();
    zem::TimerHandle drawTimer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
