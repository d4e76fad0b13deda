#pragma once
#include <cstdint>
#include <optional>

#include "sfs/CDef.h"

// A player's action at the table, as the game server codes it (CDef::ACTION_*).
enum class PlayerAction : int32_t {
    Fold = CDef::ACTION_FOLD,
    Call = CDef::ACTION_CALL,
    Check = CDef::ACTION_CHECK,
    Bet = CDef::ACTION_BET,
    Raise = CDef::ACTION_RAISE,
    AllIn = CDef::ACTION_ALLIN,
};

// The action a code stands for; nothing for "no action yet" and for codes outside the list.
inline std::optional<PlayerAction> playerAction(int32_t code) {
    if (code < CDef::ACTION_FOLD || code > CDef::ACTION_ALLIN) return std::nullopt;
    return static_cast<PlayerAction>(code);
}
