#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "handhistory/HandRecord.h"
#include "scenes/history/BankrollGraph.h"
#include "scenes/popups/PopupTab.h"
#include "ui/ScrollContainer.h"

// The player's hand history: the recent hands (time, room, own cards, result in chips and the
// winning hand's name), newest first, each opening the replayer when tapped; the bankroll graph
// over those hands; and the export of them all, or of the hand replayed, as text.
//
// Opening: screens().showHandHistory(false); showHandHistory(true) opens the newest hand in the
// replayer at once, over this popup.
class HandHistoryPopup : public PopupTab {
public:
    using Ptr = std::shared_ptr<HandHistoryPopup>;
    using Record = zem::handhistory::HandRecord;
    static constexpr int32_t TAB_HANDS = 0, TAB_BANKROLL = 1;

    // hands: oldest first, as the history keeps them.
    explicit HandHistoryPopup(std::vector<Record> hands, int32_t tab = TAB_HANDS);

    void onAction(const std::shared_ptr<zem::DisplayObject>& target) override;
    void onDispose() override;
    // Opens the hand (an index into hands) in the replayer.
    void replay(size_t index);
    // Writes the hands out as text for tracking tools and says where they went (empty: failed).
    std::string exportHands(const std::vector<Record>& hands);
    // Where the export goes on the desktop; the history's export folder when empty.
    std::string exportFolder;

    // One drawn row of the list.
    struct Row {
        std::shared_ptr<zem::Container> view;
        size_t hand = 0;
        QLabel::Ptr when, room, result, handName;
    };
    std::vector<Record> hands;
    std::vector<Row> rows;
    zem::ScrollContainer::Ptr list;
    QLabel::Ptr empty, notice;
    QButton::Ptr btnExportAll;
    BankrollGraph::Ptr graph;
    std::shared_ptr<zem::Container> handsTab, bankrollTab;

private:
    void buildList();
    void buildGraph();
};
