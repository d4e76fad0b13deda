#pragma once
#include <memory>
#include <string>

#include "events/EventDispatcher.h"

// The protocol's application events. Each is a zem::Event whose type is one of the codes below
// and whose payload is the record listed for it, read with event.data<Record>(). They do not
// bubble.
class CEvent {
public:
    static constexpr const char* SFS_GENERIC_ERROR = "MGERR";          // SfsGenericError
    static constexpr const char* SFS_GENERIC_LOGOUT = "MGOUT";         // SfsGenericLogout
    static constexpr const char* SFS_GENERIC_DISCONNECT = "MGDIS";     // SfsGenericDisconnect
    static constexpr const char* SFS_GENERIC_PING = "MGPNG";           // never dispatched
    static constexpr const char* SFS_GENERIC_DISPLAY_LOBBY = "MGDLB";  // SfsGenericLobbyDisplay
    static constexpr const char* SFS_GENERIC_PREMIUM_SET = "MGPST";    // SfsGenericPremiumSet
    static constexpr const char* SFS_GENERIC_SHOP_UPDATE = "MGSHU";    // SfsGenericShopUpdate
    static constexpr const char* SFS_GENERIC_MONEY_UPDATE = "MGMNU";   // SfsGenericUpdateMoney
    static constexpr const char* SFS_GENERIC_ZEM_UPDATE = "MGZMU";     // SfsGenericUpdateZem
    static constexpr const char* SFS_GENERIC_PURCHASE_DO = "MGPRD";    // SfsGenericPurchaseDo
    static constexpr const char* SFS_GENERIC_LEADERBOARD = "MGLDB";    // SfsGenericLeaderboardUpdate
    static constexpr const char* SFS_LOGIN_NOLINK = "MLNLK";           // SfsLoginNolink
    static constexpr const char* SFS_LOGIN_SESSION_INIT = "MLSSI";     // SfsLoginSessionInit
    static constexpr const char* SFS_LOBBY_JOIN_GAME = "MLBJG";        // SfsLobbyJoinGame
    static constexpr const char* SFS_LOBBY_SELECT_ITEM = "MLSIT";      // SfsLobbySelectItem
    static constexpr const char* SFS_LOBBY_UPDATE_FAMILY = "MLUFM";    // SfsLobbyUpdateFamily
    static constexpr const char* SFS_INGAME_SELECT_ITEM = "MISIT";     // SfsIngameSelectItem
    static constexpr const char* SFS_INGAME_NEW_PLAYER = "MINPL";      // SfsIngameNewPlayer
    static constexpr const char* SFS_INGAME_SWITCH_SPECT = "MISSP";    // SfsIngameSwitchSpect
    static constexpr const char* SFS_INGAME_CHAT = "MICHT";            // SfsIngameChat
    static constexpr const char* SFS_INGAME_EXIT_USER = "MIEXU";       // SfsIngameExitUser
    static constexpr const char* SFS_INGAME_START = "MISTR";           // SfsIngameStart
    static constexpr const char* SFS_INGAME_CANCEL = "MICAN";          // SfsIngameCancel
    static constexpr const char* SFS_INGAME_START_PROFILES = "MISPR";  // SfsIngameStartProfile
    static constexpr const char* SFS_INGAME_END_PROFILES = "MIEPR";    // SfsIngameEndProfile
    static constexpr const char* SFS_INGAME_PURCHASE_SEE = "MIPRS";    // SfsIngamePurchaseSee
    static constexpr const char* SFS_INGAME_FACEBOOK_SHARE = "MIFSH";  // SfsIngameFacebookShare
    static constexpr const char* SFS_INGAME_CHEEV = "MICHV";           // SfsIngameCheev
    static constexpr const char* SFS_INGAME_PLAYER_START = "GIPLS";    // SfsIngamePlayerStart
    static constexpr const char* SFS_INGAME_END = "GIEND";             // SfsIngameEnd
    static constexpr const char* SFS_INGAME_END_ROUND = "GIERD";       // SfsIngameEndRound
    static constexpr const char* SFS_INGAME_ACTION = "GIACT";          // SfsIngameAction
    static constexpr const char* SFS_INGAME_PREFLOP = "GIPFL";         // never dispatched
    static constexpr const char* SFS_INGAME_VIP_CHANCE = "GIVCH";      // SfsIngameVipChance
    static constexpr const char* SFS_INGAME_FLOP = "GIFLP";            // never dispatched
    static constexpr const char* SFS_INGAME_NEXT_TURN = "GINXT";       // SfsIngameNextTurn
    static constexpr const char* SFS_INGAME_GUI = "GIGUI";             // SfsIngameDisplayGUI
    static constexpr const char* SFS_INGAME_EXPERIENCE = "GIEXP";      // SfsIngameExperience
    // The board cards and the end of a hand as their replies arrive, before the paced events
    // above show them: for listeners that keep the hand, not for the table.
    static constexpr const char* SFS_INGAME_ROUND_ARRIVED = "GIRAR";  // SfsIngameEndRound
    static constexpr const char* SFS_INGAME_END_ARRIVED = "GIEAR";    // SfsIngameEnd
    static constexpr const char* SFS_TABLE_TIME_BANK = "GKTBK";       // SfsTableTimeBank
    static constexpr const char* SFS_INGAME_FAIR_CHECK = "GIFCK";     // SfsIngameFairCheck

    // Dispatches an event of the given code carrying the record.
    template <class T>
    static void dispatch(zem::EventDispatcher& target, const char* type, std::shared_ptr<const T> result) {
        target.dispatch<T>(type, std::move(result));
    }
};
