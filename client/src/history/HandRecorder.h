#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "events/EventDispatcher.h"
#include "handhistory/HandRecord.h"

struct SfsLobbyJoinGame;
struct SfsIngameNewPlayer;
struct SfsIngameSwitchSpect;
struct SfsIngameExitUser;
struct SfsIngamePlayerStart;
struct SfsIngameAction;
struct SfsIngameEndRound;
struct SfsIngameEnd;

// Turns the table's hand events, as this client receives them, into hand records: who sat where
// with what, the blinds, every action with its street, the board, the cards shown, the pots and
// their winners. A hand is handed on when its end arrives; a hand joined halfway through, or
// cancelled, is not recorded.
class HandRecorder {
public:
    using Record = zem::handhistory::HandRecord;
    // The local player: account, seat (0 while watching) and name.
    struct Local {
        int64_t uid = 0;
        int seat = 0;
        std::string name;
    };
    // Asked at every deal and seat change: who the record is for.
    using LocalSource = std::function<Local()>;
    using Sink = std::function<void(const Record&)>;
    // The time a hand starts, in seconds since 1970, and a unique id for it.
    using Clock = std::function<int64_t()>;

    HandRecorder(LocalSource local, Sink sink, Clock clock = {});

    // Follows the events dispatched on target until stop() or the recorder goes.
    void listen(zem::EventDispatcher& target);
    void stop();

    void onJoin(const SfsLobbyJoinGame& m);
    void onNewPlayer(const SfsIngameNewPlayer& m);
    void onSwitchSpect(const SfsIngameSwitchSpect& m);
    void onExitUser(const SfsIngameExitUser& m);
    void onCancel();
    void onDeal(const SfsIngamePlayerStart& m);
    void onAction(const SfsIngameAction& m);
    void onEndRound(const SfsIngameEndRound& m);
    void onEnd(const SfsIngameEnd& m);

    // The hand being recorded, if any.
    const std::optional<Record>& current() const { return hand_; }

    // The room's name and family for a stake (the lobby's list); set by the owner.
    std::function<std::pair<int, std::string>(int32_t stake)> roomOf;

private:
    struct SeatInfo {
        bool taken = false;
        int64_t uid = 0;
        std::string name;
        bool house = false;
    };
    void seatPlayer(int seat, const std::string& uid, const std::string& name, bool house);
    std::array<SeatInfo, 11> seats_{};
    zem::handhistory::TableInfo table_;
    std::optional<Record> hand_;
    zem::handhistory::Street street_ = zem::handhistory::Street::Preflop;
    std::array<zem::handhistory::Chips, 11> bets_{};  // each seat's bet on the street
    zem::handhistory::Chips highest_ = 0;             // the street's highest bet
    LocalSource local_;
    Sink sink_;
    Clock clock_;
    int64_t lastId_ = 0;
    zem::SubscriptionBag events_;
};
