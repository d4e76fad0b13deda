// The request senders of CClient: one per request code, parameters as ordered texts.
#include <string>

#include "sfs/CClient.h"
#include "sfs/CDef.h"

// Without a connection the request is dropped silently. Callers get no result, and the flags and
// tokens they set beforehand stay set.
void CClient::send(const char* code, std::vector<std::string> params) {
    if (par_sfs) par_sfs->send(CDef::GAME_EXT, code, params);
}

// The token is remembered before sending, so the turn counts as answered even when nothing could
// be sent. sfsBet and sfsRaise do the same themselves because they add an amount.
void CClient::sendWithToken(const char* code, int32_t token) {
    aux_answered_token = token;
    send(code, {std::to_string(token)});
}

void CClient::doPing() { send(CDef::REQ_NEW_PING); }
void CClient::doLogout() { send(CDef::REQ_LOGOUT); }
void CClient::doQuickGame() { send(CDef::REQ_QUICK_GAME); }
void CClient::doJoinRoom(int32_t familyIndex) { send(CDef::REQ_QUICK_JOIN, {std::to_string(familyIndex)}); }
void CClient::doExitGame() {
    aux_seat_change_asked = true;
    send(CDef::REQ_FORCE_QUIT);
}
void CClient::doSwitchStatus(int32_t seat) {
    aux_seat_change_asked = true;
    send(CDef::REQ_SWITCH_STATUS, {std::to_string(seat)});
}
void CClient::doLeaderboardUpdate() { send(CDef::REQ_LEADERBOARD); }

void CClient::doDailyBonus() {
    // Set on asking, without waiting for a reply. From then on readBank leaves out the free offer,
    // until msgSessionInit sets the flag afresh.
    aux_used_daily_bonus = true;
    send(CDef::REQ_DAILY_BONUS);
}

void CClient::doSendChatMess(std::string_view message) {
    if (message.empty()) return;
    send(CDef::REQ_CHAT_ROOM, {escapeChat(message)});
}

// The number of recipients goes ahead of their ids, since the parameters are a flat list. Item 7
// bought in a game for two players is sent as true, 7, 2 and the two ids.
void CClient::doBuyItem(bool inGame, int32_t itemId, const std::vector<std::string>& recipientUids) {
    std::vector<std::string> p;
    p.reserve(3 + recipientUids.size());
    p.push_back(inGame ? "true" : "false");
    p.push_back(std::to_string(itemId));
    p.push_back(std::to_string(recipientUids.size()));
    p.insert(p.end(), recipientUids.begin(), recipientUids.end());
    send(CDef::REQ_BUY_ITEMS, std::move(p));
}

void CClient::doSelectItem(int32_t itemId) { send(CDef::REQ_SELECT_ITEM, {"0", std::to_string(itemId)}); }

void CClient::sfsFold(int32_t token) { sendWithToken(CDef::REQ_INGAME_FOLD, token); }
void CClient::sfsCall(int32_t token) { sendWithToken(CDef::REQ_INGAME_CALL, token); }
void CClient::sfsCheck(int32_t token) { sendWithToken(CDef::REQ_INGAME_CHECK, token); }
void CClient::sfsAllIn(int32_t token) { sendWithToken(CDef::REQ_INGAME_ALLIN, token); }

void CClient::sfsBet(int32_t token, int32_t amount) {
    aux_answered_token = token;
    send(CDef::REQ_INGAME_BET, {std::to_string(token), std::to_string(amount)});
}

void CClient::sfsRaise(int32_t token, int32_t amount) {
    aux_answered_token = token;
    send(CDef::REQ_INGAME_RAISE, {std::to_string(token), std::to_string(amount)});
}

// For example, "50% <b>" becomes "50&#37; &lt;b&gt;".
std::string CClient::escapeChat(std::string_view message) {
    // Replacing every occurrence in one pass gives the same text as repeating single
    // replacements until nothing changes: no replacement brings back a character it removes.
    std::string out;
    // Only a starting size; the text grows past it when characters are replaced.
    out.reserve(message.size());
    for (char c : message) {
        switch (c) {
            case '%': out += "&#37;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\\': out += "&#92;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}
