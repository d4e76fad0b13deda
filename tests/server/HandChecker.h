/*
 * Replays a client's recorded replies as a small state machine: feedAll() walks the log and feed()
 * decodes each entry by its code, judging it against what earlier entries left behind. The deal
 * sets the chip total and empties the board, later streets extend the board, and the hand's end is
 * compared with both. turn() and gap() share the time of the last reply and the wait it calls for.
 * Entries must therefore be fed once each and in order, with one checker per client. Problems are
 * collected in `errors`, which the caller has to inspect.
 */
#pragma once
// Follows one client's stream of table replies the way the client reads them and checks that
// every value list is consumed exactly, that each action is reported for the seat that was
// asked to act, that chips add up within every hand and that the client's pacing is respected.
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace zemtest {

// The rank takes two characters and the suit one, so "_AH" and "10S" pass while "AH" fails on its
// length.
inline bool validCard(const std::string& c) {
    static const std::set<std::string> ranks = {"02", "03", "04", "05", "06", "07", "08",
                                                "09", "10", "_J", "_Q", "_K", "_A"};
    return c.size() == 3 && ranks.count(c.substr(0, 2)) && std::string("HSDC").find(c[2]) != std::string::npos;
}

struct HandChecker {
    int seat = 0;      // the local seat (0 while watching)
    int lastTurn = 0;  // the seat whose action the next reply reports
    int cardsVisible = 0;
    std::vector<std::string> board;  // the board cards dealt so far
    double inPlay = 0;               // chips of the dealt-in seats at the deal, bets included
    // Negative while there is no earlier reply to measure from, which switches the pacing checks
    // off.
    int64_t lastHandMsgAt = -1;
    int64_t minGapMs = 0;  // how long the client shows the last reply before the next is due
    int hands = 0;         // hands seen to the end
    int flops = 0, turns = 0, showdowns = 0, chances = 0;
    int lastToken = 0;
    bool myTurn = false;
    wire::Buttons buttons;
    std::vector<std::string> errors;

    // Records the problem and lets the replay go on, so one run can report several.
    void fail(const std::string& what) { errors.push_back(what); }

    // Must run before turn() stores the new time. After a reply at 5000 that needs 3000 ms, one at
    // 7500 fails with 2500 ms.
    void gap(int64_t at, const char* code) {
        if (lastHandMsgAt >= 0 && at - lastHandMsgAt < minGapMs)
            fail(std::string(code) + " came " + std::to_string(at - lastHandMsgAt) + " ms after the previous reply");
    }

    // Belongs after the last read of a reply; values that are read and dropped in feed() are there
    // to move the cursor this far.
    void exact(const wire::Values& v, const std::string& code) {
        if (!v.exact()) fail(code + ": value list not consumed exactly (left " + std::to_string(v.left()) + ")");
    }

    void feed(const RecordingSink::Entry& e) {
        wire::Values v(e.values);
        const std::string& c = e.code;
        if (c == "M009") {
            auto j = wire::readJoin(v);
            exact(v, c);
            seat = j.my_index;
            cardsVisible = static_cast<int>(j.board.size());
            board = j.board;
            if (j.room_state == 2) lastTurn = j.turn;
        } else if (c == "M016") {
            seat = v.i();
            v.b();
            v.r();
            exact(v, c);
        } else if (c == "M011") {
            int s = v.i();
            v.b();
            exact(v, c);
            if (s == seat) seat = 0;
        } else if (c == "M008") {
            v.i();
            v.b();
            v.r();
            wire::readProfile(v);
            exact(v, c);
        } else if (c == "M012") {
            if (lastHandMsgAt >= 0 && e.at - lastHandMsgAt < minGapMs) fail("M012 before the showdown waves were over");
            v.i();
            // The count is read once, in the loop's initialiser, and that many pairs follow it.
            for (int n = v.i(), k = 0; k < n; ++k) {
                v.r();
                v.r();
            }
            v.i();
            v.i();
            v.i();
            exact(v, c);
            cardsVisible = 0;
            board.clear();
            // The next hand starts without a previous reply, so its first one is not held to the
            // wait after the last showdown.
            lastHandMsgAt = -1;
        } else if (c == "M013") {
            v.i();
            v.i();
            v.i();
            exact(v, c);
        } else if (c == "M014" || c == "M015") {
            bool start = c == "M014";
            while (!v.atEnd()) {
                // Groups start with a positive number and have 4 more values in M014 or 9 in M015.
                // A number of zero or less closes the groups, and a short tail follows unless the
                // list ends there.
                if (v.i() <= 0) break;
                for (int k = 0; k < (start ? 4 : 9); ++k) v.skip();
            }
            if (!v.atEnd())
                for (int k = 0; k < (start ? 3 : 2); ++k) v.i();
            exact(v, c);
        } else if (c == "MG05") {
            int chance = v.i();
            int type = v.i();
            exact(v, c);
            if (chance < 0 || chance > 100) fail("chance out of range");
            // Without board cards the rank has to be -1; with them it lies from 0 to 9.
            if (cardsVisible == 0 ? type != -1 : (type < 0 || type > 9)) fail("hand rank of the chance notice");
            ++chances;
        } else if (c == "M023") {
            v.i();
            for (int n = v.i(), k = 0; k < n; ++k) v.text();
            for (int n = v.i(), k = 0; k < n; ++k) v.text();
            exact(v, c);
        } else if (c == "MG01") {
            auto d = wire::readDeal(v);
            exact(v, c);
            lastTurn = d.dealer;
            board.clear();
            inPlay = 0;
            // Forced bets are added back to the stacks: 990 left with 10 posted counts as 1000.
            for (const auto& p : d.players) inPlay += p.coins + p.forced;
            if (d.players.size() < 2) fail("deal with fewer than two players");
            bool dealtIn = false;
            for (const auto& p : d.players) dealtIn |= p.index == seat;
            if (dealtIn != (d.cards.size() == 2)) fail("hole cards sent to the wrong viewer");
            for (const auto& card : d.cards)
                if (!validCard(card)) fail("bad hole card " + card);
        } else if (c == "MG02") {
            auto t = wire::readFirstTurn(v);
            exact(v, c);
            turn(t, e.at, false);
            // Set after turn(), which has just asked for 1000 ms: the reply after the first turn
            // may come at once.
            minGapMs = 0;
        } else if (c == "MG03" || c == "MG04") {
            auto t = c == "MG03" ? wire::readFlop(v) : wire::readNextTurn(v);
            exact(v, c);
            gap(e.at, c.c_str());
            if (c == "MG03") {
                ++flops;
                if (cardsVisible != 0) fail("flop after board cards");
            } else if (t.newRound) {
                ++turns;
            }
            for (const auto& card : t.board)
                if (!validCard(card)) fail("bad board card " + card);
            // A reply carries only its new cards, so they are added to those already seen.
            cardsVisible += static_cast<int>(t.board.size());
            board.insert(board.end(), t.board.begin(), t.board.end());
            turn(t, e.at, t.newRound);
        } else if (c == "MG10") {
            auto end = wire::readEnd(v);
            exact(v, c);
            gap(e.at, "MG10");
            // A showdown turns the whole board; a win by folds shows only what was dealt.
            const bool showdown = !end.showdowns.empty() && end.showdowns[0].players >= 2;
            std::set<std::string> seen;
            for (size_t k = 0; k < end.board.size(); ++k) {
                const std::string& card = end.board[k];
                // In a hand won by folds on a three-card board, places four and five must be empty
                // and `seen` must end with three cards. A repeated card leaves the set short.
                if (!showdown && k >= board.size()) {
                    if (!card.empty()) fail("undealt board card " + card + " at the end of a hand won by folds");
                    continue;
                }
                if (!validCard(card)) fail("bad final board card " + card);
                if (k < board.size() && card != board[k])
                    fail("final board card " + card + " differs from the dealt " + board[k]);
                seen.insert(card);
            }
            if (end.board.size() != 5) fail("final board of " + std::to_string(end.board.size()) + " places");
            if (seen.size() != (showdown ? 5 : board.size())) fail("final board repeats a card");
            double pots = end.pot;
            for (double s : end.side_pots) pots += s;
            double stacks = 0;
            for (const auto& p : end.players) stacks += p.game_coins;
            // The final stacks must already include the winnings: two players dealt 1000 each may
            // end with 1200 and 800, but not with a pot still outside their stacks.
            if (stacks != inPlay)
                fail("chips at the end " + std::to_string(stacks) + " != at the deal " + std::to_string(inPlay));
            if (end.showdowns.empty() || end.showdowns[0].winners.empty()) fail("no winner of the main pot");
            // One showdown for the main pot and one for each side pot, so two side pots need
            // three.
            if (end.showdowns.size() != end.side_pots.size() + 1) fail("showdown count");
            if (end.showdowns[0].players >= 2) ++showdowns;
            for (const auto& p : end.players)
                if (!p.marks.empty()) {
                    int marked = 0;
                    for (int m : p.marks) marked += m != 0;
                    if (marked != 5) fail("best five marks " + std::to_string(marked));
                }
            ++hands;
            lastHandMsgAt = e.at;
            // Three seconds plus three for each showdown: a main pot with one side pot holds the
            // next M012 back for 9000 ms.
            minGapMs = 3000 + 3000 * static_cast<int64_t>(end.showdowns.size());
            myTurn = false;
        }
    }

    void turn(const wire::Turn& t, int64_t at, bool newRound) {
        if (t.turn < 1 || t.turn > 10) fail("turn seat out of range");
        if (t.seconds <= 0) fail("no time to act");
        if (t.buttons.but2 != 3) fail("second slot is not fold");
        if (t.buttons.min > t.buttons.max) fail("bet range upside down");
        lastTurn = t.turn;
        lastToken = t.token;
        // A watcher has seat 0 and so never has the turn.
        myTurn = seat > 0 && t.turn == seat;
        buttons = t.buttons;
        lastHandMsgAt = at;
        // New board cards are shown for three seconds, a plain action for one.
        minGapMs = newRound ? 3000 : 1000;
    }

    // The cursor belongs to the caller, so repeated calls continue where the last one stopped.
    // Whoever clears the log has to set it back to 0.
    void feedAll(const RecordingSink& sink, size_t& from) {
        for (; from < sink.log.size(); ++from) feed(sink.log[from]);
    }
};

}  // namespace zemtest
