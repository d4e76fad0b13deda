#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventDispatcher.h"
#include "net/ZoneClient.h"
#include "sfs/CEvent.h"
#include "sfs/records/SfsControls.h"
#include "sfs/FairWatch.h"
#include "sfs/records/SfsFair.h"
#include "sfs/records/SfsGeneric.h"
#include "sfs/records/SfsIngame.h"
#include "sfs/records/SfsLobby.h"
#include "sfs/records/SfsLogin.h"
#include "time/TimerService.h"

class SfsValues;

// The client's link to the game server. It sits on a zone client, logs in with the composite
// password, sends one request per operation and turns every reply into a record dispatched as
// a CEvent on the application's event target. Hand replies that report an action together with
// new board cards or the end of the hand are spread over time by six one-shot timers.
class CClient {
public:
    using ZoneClientFactory = std::function<std::unique_ptr<zem::net::ZoneClient>()>;

    // stage: where every event goes. timers: the real-time service the pacing runs on.
    // makeConnection: gives a fresh library connection at each initClient.
    CClient(zem::EventDispatcher& stage, zem::TimerService& timers, ZoneClientFactory makeConnection);
    ~CClient();
    CClient(const CClient&) = delete;
    CClient& operator=(const CClient&) = delete;

    // Creates the library connection and listens to it.
    void initClient();
    // Stops listening and releases the library connection; nothing more arrives from it.
    // Safe from inside an event handler: the connection is freed when the current poll ends.
    void destroyClient();
    void setValues(const std::string& userId, const std::string& token);
    // Connects to CDef::SFS_IP and CDef::SFS_PORT; a successful connection logs in at once.
    void doConnect();
    void doLogin();
    // Delivers what the library has received; call once per main-loop turn.
    void poll();

    // Reads one extension response of the library: the format name and the framed values.
    void onExtensionResponse(const std::string& format, const std::vector<std::string>& values);

    // Requests.
    void doPing();
    void doLogout();
    void doQuickGame();
    void doJoinRoom(int32_t familyIndex);
    void doExitGame();
    // 1 to 10 sits at that seat, 0 stands up.
    void doSwitchStatus(int32_t seat);
    // Sends the escaped message; an empty message is not sent.
    void doSendChatMess(std::string_view message);
    void doLeaderboardUpdate();
    void doDailyBonus();
    void doBuyItem(bool inGame, int32_t itemId, const std::vector<std::string>& recipientUids);
    void doSelectItem(int32_t itemId);
    void sfsFold(int32_t token);
    void sfsCall(int32_t token);
    void sfsCheck(int32_t token);
    void sfsBet(int32_t token, int32_t amount);
    void sfsRaise(int32_t token, int32_t amount);
    void sfsAllIn(int32_t token);

    // Chat text with "%", "<", ">", "\" and "'" written as character references.
    static std::string escapeChat(std::string_view message);

    zem::EventDispatcher& par_stage;
    // The library connection; none after destroyClient.
    std::unique_ptr<zem::net::ZoneClient> par_sfs;
    std::string var_zem;     // user id sent at login
    std::string var_zemtok;  // session token sent at login; never logged
    int32_t global_tax_multiplier = 0;
    bool aux_used_daily_bonus = false;

    // Hand state.
    int32_t aux_seat_id = 0;         // the local seat, 0 when only watching
    int32_t aux_last_turn = 0;       // the seat whose action the next hand reply reports
    int32_t aux_cards_visible = 0;   // board cards already given to the table
    int32_t aux_my_last_action = 0;  // the local player's last action code

    // The token of the last turn the local player answered, and whether the player asked for a
    // seat change (sit, stand, leave) since the table last heard of the player's turn.
    int32_t aux_answered_token = -1;
    bool aux_seat_change_asked = false;

    // Pacing: turn (1), flop (2) and end of hand (3).
    zem::Timer aux_timer_action1, aux_timer_action2, aux_timer_action3;
    zem::Timer aux_timer_end_round1, aux_timer_end_round2, aux_timer_end_round3;

private:
    using Parser = void (CClient::*)(SfsValues&);
    struct Route {
        const char* code;
        Parser parser;
    };
    static const Route kRoutes[];

    struct TurnSlots {
        std::shared_ptr<const SfsIngameEndRound> endRound;
        std::shared_ptr<const SfsIngameNextTurn> nextTurn;
        std::shared_ptr<const SfsIngameDisplayGUI> gui;
    };
    struct EndSlots {
        std::shared_ptr<const SfsIngameEndRound> endRound;
        std::shared_ptr<const SfsIngameEnd> end;
    };

    void send(const char* code, std::vector<std::string> params = {});
    void sendWithToken(const char* code, int32_t token);
    template <class T>
    void emit(const char* type, std::shared_ptr<const T> record) {
        CEvent::dispatch<T>(par_stage, type, std::move(record));
    }

    // Connection, errors and ping.
    void msgPing(SfsValues& v);
    void msgError(SfsValues& v);
    void msgAlert(SfsValues& v);
    void msgShutDown(SfsValues& v);
    // Session, lobby and economy.
    void msgSessionInit(SfsValues& v);
    void msgLobbyDisplay(SfsValues& v);
    void msgLobbyUpdateFamily(SfsValues& v);
    void msgPremiumSet(SfsValues& v);
    void msgUpdateShop(SfsValues& v);
    void msgUpdateMoney(SfsValues& v);
    void msgUpdateZem(SfsValues& v);
    void msgPurchaseDo(SfsValues& v);
    void msgFacebookShare(SfsValues& v);
    void msgUpdateLeaderboard(SfsValues& v);
    void msgBroadcastCheev(SfsValues& v);
    void msgSelectItemLobby(SfsValues& v);
    void msgSelectItemGame(SfsValues& v);
    void msgPurchaseSee(SfsValues& v);
    // Table and hand.
    void msgNewPlayer(SfsValues& v);
    void msgJoinGame(SfsValues& v);
    void msgSwitchSpect(SfsValues& v);
    void msgChatRoom(SfsValues& v);
    void msgExitUser(SfsValues& v);
    void msgGameStart(SfsValues& v);
    void msgGameCancel(SfsValues& v);
    void msgStartProfiles(SfsValues& v);
    void msgEndProfiles(SfsValues& v);
    void msgIngameStart(SfsValues& v);
    void msgIngamePreflop(SfsValues& v);
    void msgIngameFlop(SfsValues& v);
    void msgIngameNextTurn(SfsValues& v);
    void msgIngameVipChance(SfsValues& v);
    void msgIngameEnd(SfsValues& v);
    // Table controls (CClientControls.cpp).
    void msgTimeBank(SfsValues& v);
    // The fair deal (commitment, deal notice, reveal).
    void msgFairCommit(SfsValues& v);
    void msgFairDeal(SfsValues& v);
    void msgFairReveal(SfsValues& v);

    // Shop and bank blocks shared by the session init and the shop update.
    void readShop(SfsValues& v, CShop& shop);
    void readCollection(SfsValues& v, std::vector<CCollectable>& out);
    void readBank(SfsValues& v, std::vector<COfferChips>& chips, std::vector<COfferZem>& zem);
    std::shared_ptr<SfsIngameAction> readAction(SfsValues& v);
    std::shared_ptr<SfsIngameDisplayGUI> readButtons(SfsValues& v, int32_t seatToAct);
    void readSidePots(SfsValues& v, std::vector<double>& out);

    // Pacing handlers, one per timer.
    void onTurnAction();
    void onTurnEndRound();
    void onFlopAction();
    void onFlopEndRound();
    void onEndAction();
    void onEndEndRound();
    // Starts a one-shot timer unless it is already running (it then keeps its first expiry).
    static void startOnce(zem::Timer& t);
    bool guiAllowed() const;

public:
    // A hand's end has come in and waits in the pacing to be shown.
    bool endPending() const { return endSlots_.end != nullptr; }

private:
    ZoneClientFactory makeConnection_;
    std::unique_ptr<zem::net::ZoneClient> retired_;  // released during a poll, freed after it
    bool polling_ = false;
    TurnSlots turnSlots_, flopSlots_;
    EndSlots endSlots_;
    FairWatch fair_;
};
