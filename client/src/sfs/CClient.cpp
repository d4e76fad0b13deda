/*
 * Runs the client's side of the server connection: connect, log in, then turn each extension
 * message into an event. A message code is looked up in the route table and its parser reads the
 * values; poll drives the connection. Turn, flop and end-of-hand replies are not all announced at
 * once: pairs of timers space out their events, and the timer handlers take the data from shared
 * slots.
 */
#include "sfs/CClient.h"

#include <string_view>

#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "sfs/SfsValues.h"

// Pairs message codes with parser methods. The table is scanned from the top and the first match
// wins, so a new message needs its own row with a code not used above it.
const CClient::Route CClient::kRoutes[] = {
    {CDef::MSG_NEW_PING, &CClient::msgPing},
    {CDef::MSG_CORE_ERROR, &CClient::msgError},
    {CDef::MSG_ALERT, &CClient::msgAlert},
    {CDef::MSG_SHUTDOWN, &CClient::msgShutDown},
    {CDef::MSG_SESSION_INIT, &CClient::msgSessionInit},
    {CDef::MSG_LOBBY_DISPLAY, &CClient::msgLobbyDisplay},
    {CDef::MSG_LOBBY_ROOM_UPDATE, &CClient::msgLobbyUpdateFamily},
    {CDef::MSG_PREMIUM_SET, &CClient::msgPremiumSet},
    {CDef::MSG_UPDATE_SHOP, &CClient::msgUpdateShop},
    {CDef::MSG_FACEBOOK_BONUS, &CClient::msgUpdateMoney},
    {CDef::MSG_FACEBOOK_ZEM, &CClient::msgUpdateZem},
    {CDef::MSG_PURCHASE_DO, &CClient::msgPurchaseDo},
    {CDef::MSG_FACEBOOK_SHARE, &CClient::msgFacebookShare},
    {CDef::MSG_LEAD_CREDIT_UPDATE, &CClient::msgUpdateLeaderboard},
    {CDef::MSG_BROADCAST_CHEEV, &CClient::msgBroadcastCheev},
    {CDef::MSG_SELECT_ITEM_LOBBY, &CClient::msgSelectItemLobby},
    {CDef::MSG_SELECT_ITEM_GAME, &CClient::msgSelectItemGame},
    {CDef::MSG_PURCHASE_SEE, &CClient::msgPurchaseSee},
    {CDef::MSG_GAME_NEW_PLAYER, &CClient::msgNewPlayer},
    {CDef::MSG_GAME_JOIN, &CClient::msgJoinGame},
    {CDef::MSG_SWITCH_SPECT, &CClient::msgSwitchSpect},
    {CDef::MSG_CHAT_ROOM, &CClient::msgChatRoom},
    {CDef::MSG_GAME_EXIT_USER, &CClient::msgExitUser},
    {CDef::MSG_GAME_START, &CClient::msgGameStart},
    {CDef::MSG_GAME_CANCEL, &CClient::msgGameCancel},
    {CDef::MSG_PROFILES_START, &CClient::msgStartProfiles},
    {CDef::MSG_PROFILES_END, &CClient::msgEndProfiles},
    {CDef::MSG_INGAME_START, &CClient::msgIngameStart},
    {CDef::MSG_INGAME_PREFLOP, &CClient::msgIngamePreflop},
    {CDef::MSG_INGAME_FLOP, &CClient::msgIngameFlop},
    {CDef::MSG_INGAME_NEXT_TURN, &CClient::msgIngameNextTurn},
    {CDef::MSG_INGAME_VIP_CHANCE, &CClient::msgIngameVipChance},
    {CDef::MSG_INGAME_END, &CClient::msgIngameEnd},
    {CDef::MSG_TABLE_TIME_BANK, &CClient::msgTimeBank},
    {CDef::MSG_FAIR_COMMIT, &CClient::msgFairCommit},
    {CDef::MSG_FAIR_DEAL, &CClient::msgFairDeal},
    {CDef::MSG_FAIR_REVEAL, &CClient::msgFairReveal},
};

// The timers work in three pairs, turn, flop and end, where the 1 s timer's handler may start the
// 2 s one. Their handlers are attached before the connection is created.
CClient::CClient(zem::EventDispatcher& stage, zem::TimerService& timers, ZoneClientFactory makeConnection)
    : par_stage(stage),
      aux_timer_action1(timers, 1000, 1),
      aux_timer_action2(timers, 1000, 1),
      aux_timer_action3(timers, 1000, 1),
      aux_timer_end_round1(timers, 2000, 1),
      aux_timer_end_round2(timers, 2000, 1),
      aux_timer_end_round3(timers, 2000, 1),
      makeConnection_(std::move(makeConnection)) {
    aux_timer_action1.onComplete = [this] { onTurnAction(); };
    aux_timer_end_round1.onComplete = [this] { onTurnEndRound(); };
    aux_timer_action2.onComplete = [this] { onFlopAction(); };
    aux_timer_end_round2.onComplete = [this] { onFlopEndRound(); };
    aux_timer_action3.onComplete = [this] { onEndAction(); };
    aux_timer_end_round3.onComplete = [this] { onEndEndRound(); };
    initClient();
}

CClient::~CClient() { destroyClient(); }

void CClient::initClient() {
    // An existing connection is kept, so calling this again does not replace it; without a factory
    // the client simply stays unconnected.
    if (par_sfs || !makeConnection_) return;
    par_sfs = makeConnection_();
    if (!par_sfs) return;
    // Login follows directly from a successful connection, so the credentials must have been given
    // to setValues by then.
    par_sfs->onConnection = [this](bool ok, const std::string&) {
        if (ok) {
            doLogin();
        } else {
            emit(CEvent::SFS_LOGIN_NOLINK, std::make_shared<const SfsLoginNolink>());
        }
    };
    par_sfs->onConnectionLost = [this] {
        emit(CEvent::SFS_GENERIC_DISCONNECT, std::make_shared<const SfsGenericDisconnect>());
    };
    par_sfs->onLogout = [this] { emit(CEvent::SFS_GENERIC_LOGOUT, std::make_shared<const SfsGenericLogout>()); };
    par_sfs->onExtensionResponse = [this](const std::string& format, const std::vector<std::string>& values) {
        onExtensionResponse(format, values);
    };
}

void CClient::destroyClient() {
    if (!par_sfs) return;
    // The callbacks capture this, so they are cleared before release, and nothing that release
    // triggers can call back into the client.
    par_sfs->onConnection = nullptr;
    par_sfs->onLogin = nullptr;
    par_sfs->onConnectionLost = nullptr;
    par_sfs->onLogout = nullptr;
    par_sfs->onExtensionResponse = nullptr;
    par_sfs->release();
    if (polling_) {
        // Moving also empties par_sfs, so initClient can create a new connection even before the
        // running poll has returned.
        retired_ = std::move(par_sfs);  // still on the stack of its own poll()
    } else {
        par_sfs.reset();
    }
}

void CClient::setValues(const std::string& userId, const std::string& token) {
    var_zem = userId;
    var_zemtok = token;
}

void CClient::doConnect() {
    if (par_sfs) par_sfs->connect(CDef::SFS_IP, CDef::SFS_PORT);
}

void CClient::doLogin() {
    if (!par_sfs) return;
    // The credentials travel in the password field, joined by percent signs: user 7 with token abc
    // starts it as 7%abc%0%. The user name argument is just a filler.
    const std::string pass = var_zem + "%" + var_zemtok + "%0%" + CDef::GAME_EXT + "%4";
    par_sfs->login(CDef::SFS_ZONE, "unused", pass);
}

void CClient::poll() {
    // A handler that calls poll again from inside a poll returns here, so the flag is cleared only
    // by the outer call.
    if (!par_sfs || polling_) return;
    polling_ = true;
    par_sfs->poll();
    polling_ = false;
    // Only now has the connection's own poll returned, so one retired by a handler can be
    // destroyed.
    retired_.reset();
}

void CClient::onExtensionResponse(const std::string& format, const std::vector<std::string>& values) {
    // Other formats and empty messages are dropped; the emptiness test also protects the access to
    // values[0].
    if (format != "str" || values.empty()) return;
    const std::string_view code = values[0];
    for (const Route& r : kRoutes) {
        if (code == r.code) {
            // The third value is optional: a message of one or two values gives 0 instead of
            // reading past the end.
            const int64_t n = values.size() > 2 ? SfsValues::toInt32(values[2]) : 0;
            SfsValues v(values, 3, n);
            (this->*r.parser)(v);
            return;
        }
    }
}

void CClient::msgPing(SfsValues&) { doPing(); }

void CClient::msgError(SfsValues& v) {
    auto r = std::make_shared<SfsGenericError>();
    // The two reads consume the values in order, so the id must be read before the behavior.
    r->id = v.readText();
    r->behavior = v.readText();
    emit<SfsGenericError>(CEvent::SFS_GENERIC_ERROR, r);
}

// The message's own values are ignored: an alert always becomes the fatal client shutdown error,
// and msgShutDown shares this path.
void CClient::msgAlert(SfsValues&) {
    auto r = std::make_shared<SfsGenericError>();
    r->id = CDef::ERROR_CLIENT_SHUTDOWN;
    r->behavior = CDef::ERR_BHV_FATAL;
    emit<SfsGenericError>(CEvent::SFS_GENERIC_ERROR, r);
}

void CClient::msgShutDown(SfsValues& v) { msgAlert(v); }

// Pacing. Each handler reads its reply's slots as they are when it fires, so a reply of the
// same kind that arrived in between has replaced them.

void CClient::startOnce(zem::Timer& t) {
    // A timer already running keeps its deadline, so further replies cannot keep postponing the
    // event. The reset lets a timer that has finished run again.
    if (t.running()) return;
    t.reset();
    t.start();
}

// After a fold or an all-in the player has nothing left to decide, so the action buttons are held
// back while that remains the last action.
bool CClient::guiAllowed() const {
    return aux_my_last_action != CDef::ACTION_FOLD && aux_my_last_action != CDef::ACTION_ALLIN;
}

// If a round has just ended, only that is announced now, and the next turn follows 2 s later from
// onTurnEndRound. Otherwise the next turn and the buttons go out at once.
void CClient::onTurnAction() {
    if (turnSlots_.endRound) {
        emit(CEvent::SFS_INGAME_END_ROUND, turnSlots_.endRound);
        startOnce(aux_timer_end_round1);
        return;
    }
    if (turnSlots_.nextTurn) emit(CEvent::SFS_INGAME_NEXT_TURN, turnSlots_.nextTurn);
    // The seat is not tested here: the table ignores buttons while the local player is not playing.
    if (turnSlots_.gui && guiAllowed()) emit(CEvent::SFS_INGAME_GUI, turnSlots_.gui);
}

void CClient::onTurnEndRound() {
    if (turnSlots_.nextTurn) emit(CEvent::SFS_INGAME_NEXT_TURN, turnSlots_.nextTurn);
    // Unlike the immediate path, this one also requires a seat number above 0 before it offers the
    // buttons.
    if (turnSlots_.gui && aux_seat_id > 0 && guiAllowed()) emit(CEvent::SFS_INGAME_GUI, turnSlots_.gui);
}

void CClient::onFlopAction() {
    if (flopSlots_.endRound) emit(CEvent::SFS_INGAME_END_ROUND, flopSlots_.endRound);
    // Started even when there was no round end to announce, so after a flop the next turn always
    // passes through the second timer.
    startOnce(aux_timer_end_round2);
}

void CClient::onFlopEndRound() {
    if (flopSlots_.nextTurn) emit(CEvent::SFS_INGAME_NEXT_TURN, flopSlots_.nextTurn);
    if (flopSlots_.gui && aux_seat_id > 0 && guiAllowed()) emit(CEvent::SFS_INGAME_GUI, flopSlots_.gui);
}

void CClient::onEndAction() {
    if (endSlots_.endRound) emit(CEvent::SFS_INGAME_END_ROUND, endSlots_.endRound);
    startOnce(aux_timer_end_round3);
}

void CClient::onEndEndRound() {
    // Moving the pointer out empties the slot, so one end reply is announced once; if the timer
    // fires again without a new reply, nothing is emitted.
    if (auto end = std::move(endSlots_.end)) emit(CEvent::SFS_INGAME_END, end);
}
