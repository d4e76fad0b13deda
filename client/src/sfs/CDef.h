/*
 * Gives the client one shared vocabulary for talking to the game server, and inherits the
 * achievement codes and milestone table so that both are reached through CDef. Nearly everything
 * is a compile-time constant; the state that changes at run time is the server address and port,
 * held once for the whole program. That pair is filled in before connecting, and reset() puts it
 * back to its starting values. The wire codes are C strings, so compare them by content, for
 * example through std::string_view, because == between two const char* compares addresses.
 * milestone() ties the two headers together by searching the inherited table.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "sfs/CDefAchievements.h"

// Constants of the game-server protocol: connection, request and reply codes, errors, actions,
// button codes, suits, hand ranks, room and game states, achievements.
class CDef : public CDefAchievements {
public:
    // Connection.
    static constexpr const char* SFS_ZONE = "appZem";
    static constexpr const char* GAME_EXT = "kessmarlow";
    // Held as text, so ordering two versions by number needs a conversion first.
    static constexpr const char* GAME_VERSION = "300";
    static constexpr int SFS_PORT_DEFAULT = 9339;
    // The game server's address, set from the configuration before any connection.
    static inline std::string SFS_IP;
    // Static inline gives all source files that include the header the same variable, so a port
    // set in one place is seen everywhere.
    static inline int SFS_PORT = SFS_PORT_DEFAULT;
    // Returns both values to their state at program start: an empty address and port 9339. The
    // address has no built-in default, so it has to be set again before the next connection.
    static void reset() {
        SFS_IP.clear();
        SFS_PORT = SFS_PORT_DEFAULT;
    }

    // Requests.
    static constexpr const char* REQ_NEW_PING = "RX01";
    static constexpr const char* REQ_LOGOUT = "R018";
    static constexpr const char* REQ_QUICK_GAME = "R004";
    static constexpr const char* REQ_JOIN_ROOM = "R005";
    static constexpr const char* REQ_QUICK_JOIN = "R015";
    static constexpr const char* REQ_FORCE_QUIT = "R008";
    static constexpr const char* REQ_SWITCH_STATUS = "R010";
    static constexpr const char* REQ_CHAT_ROOM = "R007";
    static constexpr const char* REQ_LEADERBOARD = "R016";
    static constexpr const char* REQ_DAILY_BONUS = "R017";
    static constexpr const char* REQ_BUY_ITEMS = "R011";
    static constexpr const char* REQ_SELECT_ITEM = "R012";
    // The digits of these six match the ACTION_ numbers further down: fold is RG01 and ACTION_FOLD
    // is 1, and so on up to all-in with RG06 and 6.
    static constexpr const char* REQ_INGAME_FOLD = "RG01";
    static constexpr const char* REQ_INGAME_CALL = "RG02";
    static constexpr const char* REQ_INGAME_CHECK = "RG03";
    static constexpr const char* REQ_INGAME_BET = "RG04";
    static constexpr const char* REQ_INGAME_RAISE = "RG05";
    static constexpr const char* REQ_INGAME_ALLIN = "RG06";
    // These three carry the same strings as the fold, call and check requests, so the code alone
    // does not tell a move from a fold. Code that looks a request up by its string has to know
    // which set applies.
    static constexpr const char* REQ_INGAME_MOVE = "RG01";
    static constexpr const char* REQ_INGAME_POWERUP = "RG02";
    static constexpr const char* REQ_INGAME_OFFER = "RG03";

    // Replies.
    static constexpr const char* MSG_NEW_PING = "MX00";
    static constexpr const char* MSG_CORE_ERROR = "MC01";
    // The plain M codes run from M000 to M035 with each number taken once, counting the ones
    // further down that the client leaves alone. A new plain code must therefore lie beyond M035
    // to stay distinct.
    static constexpr const char* MSG_ALERT = "M001";
    static constexpr const char* MSG_SHUTDOWN = "M033";
    static constexpr const char* MSG_SESSION_INIT = "M005";
    static constexpr const char* MSG_LOBBY_DISPLAY = "M035";
    static constexpr const char* MSG_LOBBY_ROOM_UPDATE = "M007";
    static constexpr const char* MSG_PREMIUM_SET = "M034";
    static constexpr const char* MSG_UPDATE_SHOP = "MU01";
    static constexpr const char* MSG_FACEBOOK_BONUS = "M019";
    static constexpr const char* MSG_FACEBOOK_ZEM = "M026";
    static constexpr const char* MSG_PURCHASE_DO = "M017";
    static constexpr const char* MSG_FACEBOOK_SHARE = "M020";
    static constexpr const char* MSG_LEAD_CREDIT_UPDATE = "M021";
    static constexpr const char* MSG_BROADCAST_CHEEV = "M023";
    static constexpr const char* MSG_SELECT_ITEM_LOBBY = "M024";
    static constexpr const char* MSG_SELECT_ITEM_GAME = "M025";
    static constexpr const char* MSG_PURCHASE_SEE = "M018";
    static constexpr const char* MSG_GAME_NEW_PLAYER = "M008";
    static constexpr const char* MSG_GAME_JOIN = "M009";
    static constexpr const char* MSG_SWITCH_SPECT = "M016";
    static constexpr const char* MSG_CHAT_ROOM = "M010";
    static constexpr const char* MSG_GAME_EXIT_USER = "M011";
    static constexpr const char* MSG_GAME_START = "M012";
    static constexpr const char* MSG_GAME_CANCEL = "M013";
    static constexpr const char* MSG_PROFILES_START = "M014";
    static constexpr const char* MSG_PROFILES_END = "M015";
    // The letters are part of the key: MG01 and M001 are different messages, so never match on the
    // digits alone. The MG numbers also jump from MG05 to MG10.
    static constexpr const char* MSG_INGAME_START = "MG01";
    static constexpr const char* MSG_INGAME_PREFLOP = "MG02";
    static constexpr const char* MSG_INGAME_FLOP = "MG03";
    static constexpr const char* MSG_INGAME_NEXT_TURN = "MG04";
    static constexpr const char* MSG_INGAME_VIP_CHANCE = "MG05";
    static constexpr const char* MSG_INGAME_END = "MG10";
    // Table controls a game server may offer (ignored by one that does not).
    static constexpr const char* MSG_TABLE_TIME_BANK = "MK01";
    // The fair deal: commitment, deal notice, reveal; the player's seed.
    static constexpr const char* MSG_FAIR_COMMIT = "MF01";
    static constexpr const char* MSG_FAIR_DEAL = "MF02";
    static constexpr const char* MSG_FAIR_REVEAL = "MF03";
    // Starts with R like the other requests because the client sends it, while the three MF codes
    // above are replies.
    static constexpr const char* REQ_FAIR_SEED = "RF01";
    // Named replies the client leaves alone.
    static constexpr const char* MSG_PING = "M000";
    static constexpr const char* MSG_UCOUNT = "M002";
    static constexpr const char* MSG_SERVER_DATA = "M003";
    static constexpr const char* MSG_LOBBY_AVATARS = "M004";
    static constexpr const char* MSG_LOBBY_UPDATE = "M006";
    static constexpr const char* MSG_LEAD_EXP_UPDATE = "M022";
    static constexpr const char* MSG_TOURNAMENT_START = "M027";
    static constexpr const char* MSG_TOURNAMENT_END = "M028";
    static constexpr const char* MSG_TOURNAMENT_SYNC = "M029";
    static constexpr const char* MSG_TOURNAMENT_EJECT = "M030";
    static constexpr const char* MSG_TOURNAMENT_PRIZES = "M031";
    static constexpr const char* MSG_TOURNAMENT_SCHED = "M032";

    // Error ids; the text shown is the language text "ERROR_" + id.
    static constexpr const char* ERROR_CLIENT_CREDENTIALS = "ER01";
    // The id is the tail of the text key, so this one is looked up as "ERROR_ER02". Changing an id
    // means renaming its language text too.
    static constexpr const char* ERROR_CLIENT_CONNECT_FAILED = "ER02";
    static constexpr const char* ERROR_CLIENT_DISCONNECTED = "ER03";
    static constexpr const char* ERROR_CLIENT_SHUTDOWN = "ERSD";
    static constexpr const char* ERR_CORE_DATABASE_LOAD_FAIL = "EC00";
    static constexpr const char* ERR_CORE_LOGIN_FORMAT = "EC01";
    static constexpr const char* ERR_CORE_LOGIN_CHECK_USER = "EC02";
    static constexpr const char* ERR_CORE_LOGIN_CREDENTIALS = "EC03";
    static constexpr const char* ERR_CORE_LOGIN_CHECK_GAME = "EC04";
    static constexpr const char* ERR_CORE_LOGIN_LOAD_DATA = "EC05";
    static constexpr const char* ERR_CORE_LOGIN_SFS = "EC06";
    static constexpr const char* ERR_GAME_INIT = "E000";
    static constexpr const char* ERR_JOIN_AUTO_ROOM = "E001";
    static constexpr const char* ERR_JOIN_RECONNECT = "E002";
    static constexpr const char* ERR_JOIN_LOBBY = "E003";
    static constexpr const char* ERR_JOIN_ROOM_INVALID = "E004";
    static constexpr const char* ERR_JOIN_ROOM_FULL = "E005";
    static constexpr const char* ERR_JOIN_ROOM_TAX = "E006";
    static constexpr const char* ERR_JOIN_ROOM_PROBLEM = "E007";
    static constexpr const char* ERR_FORCE_QUIT = "E008";
    static constexpr const char* ERR_QUICK_GAME = "E009";
    static constexpr const char* ERR_NO_MORE_MONEY = "E010";
    static constexpr const char* ERR_SPECTATE = "E011";
    static constexpr const char* ERR_CHANGE_LOBBY = "E012";
    static constexpr const char* ERR_REQUEST_ERROR = "E013";
    static constexpr const char* ERR_INVALID_PURCHASE = "E014";
    static constexpr const char* ERR_WTF = "E999";
    // Error behaviours.
    static constexpr const char* ERR_BHV_FATAL = "EF";
    // These describe how an error is treated rather than which error it is, so they are not ids
    // and do not form an "ERROR_" text key.
    static constexpr const char* ERR_BHV_NORMAL = "EN";
    static constexpr const char* ERR_BHV_UNLOCK = "UN";

    // Seats at a table, numbered 1 to GAME_PLAYERS.
    static constexpr int GAME_PLAYERS = 10;

    // Actions.
    static constexpr int ACTION_NONE = 0;
    // A separate numbering from the button codes below: call is ACTION_CALL 2 but GUI_CLICK_1_CALL
    // 1, and fold is 1 here but 3 there. Translate between the two instead of passing one for the
    // other.
    static constexpr int ACTION_FOLD = 1;
    static constexpr int ACTION_CALL = 2;
    static constexpr int ACTION_CHECK = 3;
    static constexpr int ACTION_BET = 4;
    static constexpr int ACTION_RAISE = 5;
    static constexpr int ACTION_ALLIN = 6;

    // Action-bar button codes, by slot.
    static constexpr int GUI_CLICK_1_CHECK = 0;
    // The digit in the name is the slot, and the values run on across slots: 0 to 2 for slot 1, 3
    // for slot 2, 4 to 6 for slot 3. All-in has two codes, 2 and 6, because it can appear in two
    // slots. Since 0 is the check button, it cannot double as "no button".
    static constexpr int GUI_CLICK_1_CALL = 1;
    static constexpr int GUI_CLICK_1_ALLIN = 2;
    static constexpr int GUI_CLICK_2_FOLD = 3;
    static constexpr int GUI_CLICK_3_BET = 4;
    static constexpr int GUI_CLICK_3_RAISE = 5;
    static constexpr int GUI_CLICK_3_ALLIN = 6;

    // Suit letters.
    static constexpr const char* CARD_TYPE_HEARTS = "H";
    // One-letter strings, not chars, so a single character taken from a card code has to be
    // compared with the first element.
    static constexpr const char* CARD_TYPE_SPADES = "S";
    static constexpr const char* CARD_TYPE_DIAMONDS = "D";
    static constexpr const char* CARD_TYPE_CLUBS = "C";

    // Hand ranks.
    static constexpr int HAND_HIGH_CARD = 0;
    // The values rise with the strength of the hand in standard poker order, so two ranks can be
    // compared as numbers. Ties within a rank need the cards themselves. High card is 0, so 0 is a
    // real result and not a missing one.
    static constexpr int HAND_ONE_PAIR = 1;
    static constexpr int HAND_TWO_PAIR = 2;
    static constexpr int HAND_THREE_OF_A_KIND = 3;
    static constexpr int HAND_STRAIGHT = 4;
    static constexpr int HAND_FLUSH = 5;
    static constexpr int HAND_FULL_HOUSE = 6;
    static constexpr int HAND_FOUR_OF_A_KIND = 7;
    static constexpr int HAND_STRAIGH_FLUSH = 8;
    static constexpr int HAND_ROYAL_FLUSH = 9;

    // Room states.
    static constexpr int ST_ROOM_IDLE = 0;
    static constexpr int ST_ROOM_START = 1;
    static constexpr int ST_ROOM_GAME = 2;
    // Game states while a hand runs.
    static constexpr int ST_GAME_DEAL = 1;
    // Game states count from 1 and overlap the room states: 2 is ST_GAME_PREFLOP here but
    // ST_ROOM_GAME above. Keep the two in separate variables.
    static constexpr int ST_GAME_PREFLOP = 2;
    static constexpr int ST_GAME_BET = 3;
    static constexpr int ST_GAME_END = 4;

    // The milestone of an achievement or share code; 0 for a code not in the table.
    static constexpr int milestone(std::string_view code) {
        // Walks the inherited table from the front and returns on the first exact, case-sensitive
        // match. For "PL3" it passes six entries, matches the seventh and returns 1000.
        for (const auto& m : MILESTONES)
            if (m.code == code) return m.value;
        // Zero is also the stored value of many known codes, such as "WCM" and "HD1", so a caller
        // cannot use it to test whether a code exists.
        return 0;
    }
};
