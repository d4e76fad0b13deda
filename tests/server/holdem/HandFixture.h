#pragma once
// Builds hands with chosen stacks and a stacked deck.
#include "TestCards.h"
#include "holdem/Hand.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zem::holdem::test {

// `stacks`: seat -> chips; `deck`: the cards dealt first (two per seat clockwise from the left of
// the button, then the five board cards).
inline Hand makeHand(Chips stake, int button, const std::map<int, Chips>& stacks, const std::string& deck = "") {
    HandConfig cfg;
    cfg.stake = stake;
    cfg.button = button;
    for (auto [seat, chips] : stacks) cfg.stacks[seat] = chips;
    auto hand = Hand::start(cfg, Deck::stacked(cards(deck)));
    if (!hand) throw std::logic_error("hand did not start");
    return *hand;
}

inline Chips chipsOnTable(const Hand& h) {
    Chips total = 0;
    for (const auto& s : h.seats()) total += s.stack;
    return h.finished() ? total : total + h.totalPot();  // after the end the pots are paid out
}

// Applies an action that must be accepted.
inline ActionOutcome act(Hand& h, int seat, Action a) {
    const ActionOutcome out = h.apply(seat, a);
    EXPECT_TRUE(out.ok()) << "seat " << seat << " action " << int(a.type) << " error " << int(out.error);
    return out;
}

}  // namespace zem::holdem::test
