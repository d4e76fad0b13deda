/*
 * Turns a list of texts into a server reply, lets the client handle it and keeps the events that
 * come out for the test to inspect. reply() frames the values, injects them into the fake
 * connection and polls the client; listeners set up in the constructor append what is dispatched
 * on the stage to seen. Tests read that list by index, through types(), or through only() and
 * rec(). Time stands still until advance() moves the clock and then updates the timers.
 */
#pragma once
// Shared pieces of the protocol tests: a client on a fake zone connection, a manual clock, and
// a recorder of every protocol event with the time it was dispatched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/EventDispatcher.h"
#include "net/FakeZoneClient.h"
#include "sfs/CClient.h"
#include "sfs/CDef.h"
#include "sfs/CEvent.h"
#include "time/Clock.h"
#include "time/TimerService.h"
#include "support/ClientFixture.h"

namespace sfstest {

using Values = std::vector<std::string>;

// The recorder listens for these codes alone. A new event code must be added here, or tests will
// not see it: only() would report it as absent and types() would leave it out. Listing a code
// twice would subscribe to it twice.
inline const std::vector<const char*>& allEventCodes() {
    static const std::vector<const char*> codes = {
        CEvent::SFS_GENERIC_ERROR,       CEvent::SFS_GENERIC_LOGOUT,        CEvent::SFS_GENERIC_DISCONNECT,
        CEvent::SFS_GENERIC_PING,        CEvent::SFS_GENERIC_DISPLAY_LOBBY, CEvent::SFS_GENERIC_PREMIUM_SET,
        CEvent::SFS_GENERIC_SHOP_UPDATE, CEvent::SFS_GENERIC_MONEY_UPDATE,  CEvent::SFS_GENERIC_ZEM_UPDATE,
        CEvent::SFS_GENERIC_PURCHASE_DO, CEvent::SFS_GENERIC_LEADERBOARD,   CEvent::SFS_LOGIN_NOLINK,
        CEvent::SFS_LOGIN_SESSION_INIT,  CEvent::SFS_LOBBY_JOIN_GAME,       CEvent::SFS_LOBBY_SELECT_ITEM,
        CEvent::SFS_LOBBY_UPDATE_FAMILY, CEvent::SFS_INGAME_SELECT_ITEM,    CEvent::SFS_INGAME_NEW_PLAYER,
        CEvent::SFS_INGAME_SWITCH_SPECT, CEvent::SFS_INGAME_CHAT,           CEvent::SFS_INGAME_EXIT_USER,
        CEvent::SFS_INGAME_START,        CEvent::SFS_INGAME_CANCEL,         CEvent::SFS_INGAME_START_PROFILES,
        CEvent::SFS_INGAME_END_PROFILES, CEvent::SFS_INGAME_PURCHASE_SEE,   CEvent::SFS_INGAME_FACEBOOK_SHARE,
        CEvent::SFS_INGAME_CHEEV,        CEvent::SFS_INGAME_PLAYER_START,   CEvent::SFS_INGAME_END,
        CEvent::SFS_INGAME_END_ROUND,    CEvent::SFS_INGAME_ACTION,         CEvent::SFS_INGAME_PREFLOP,
        CEvent::SFS_INGAME_VIP_CHANCE,   CEvent::SFS_INGAME_FLOP,           CEvent::SFS_INGAME_NEXT_TURN,
        CEvent::SFS_INGAME_GUI,          CEvent::SFS_INGAME_EXPERIENCE};
    return codes;
}

// A reply as the library delivers it: code, an unused value, the count, the values.
inline Values frame(const std::string& code, const Values& values) {
    Values out{code, "-1", std::to_string(values.size())};
    out.insert(out.end(), values.begin(), values.end());
    return out;
}

// Joins the parts end to end without adding counts or separators, so a part that needs a count
// must bring it along.
inline Values concat(std::initializer_list<Values> parts) {
    Values out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The values of one player profile, with recognisable contents.
inline Values profileValues(const std::string& uid, const std::string& name) {
    // The order is fixed, and the blocks that follow a profile in a reply depend on its length.
    // The last value is the best hand, three characters per card: "_AH_KH_QH_JH10H" is five cards,
    // with an underscore filling up the ranks of one character.
    return {uid,        name,         "http://a/" + uid + ".png",
            "15000",    "x",          "y",
            "z",        "2020-01-02", "2",
            "WCM",      "PL1",        "1",
            "rose.png", "3000",       "9000",
            "120",      "45",         "2",
            "7",        "12",         "cup.png",
            "3",        "WCM",        "PL1",
            "WN1",      "skip",       "_AH_KH_QH_JH10H"};
}

// One recorded event and the clock time in milliseconds at which it was dispatched. The event is a
// copy, because the listener gets its argument by reference.
struct Seen {
    int64_t at;
    zem::Event event;
    // Gives the event's record as a T. Asking for the wrong type throws and names the event,
    // instead of leading to a null pointer in the middle of a test.
    template <class T>
    const T& rec() const {
        const T* p = event.data<T>();
        if (!p) throw std::runtime_error("event " + event.type() + " carries another record");
        return *p;
    }
};

class SfsTest : public ClientFixture {
protected:
    // The client gets a function that makes its connection. The client owns the result, while fake
    // keeps a plain pointer to it, so that tests can inject replies and look at the requests sent.
    SfsTest()
        : timers(clock), client(stage, timers, [this] {
              auto c = std::make_unique<zem::net::FakeZoneClient>();
              fake = c.get();
              return c;
          }) {
        for (const char* code : allEventCodes()) {
            // The time is read inside the listener, so it is the moment of dispatch and not that
            // of the later check.
            bag += stage.addEventListener(code, [this](zem::Event& e) { seen.push_back({clock.nowMs(), e}); });
        }
    }

    // Delivers one reply through the fake connection.
    void reply(const std::string& code, const Values& values) {
        // The client is polled at once, so tests can look at seen as soon as this returns.
        fake->injectReply(frame(code, values));
        client.poll();
    }
    // Moves the clock and fires what is due.
    void advance(int64_t ms) {
        // The clock must move first, since the timers measure against it. Events fired by the
        // update carry the time after the whole step, so a test that wants exact times has to
        // advance in small steps.
        clock.advance(ms);
        timers.update();
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& s : seen) out.push_back(s.event.type());
        return out;
    }
    // Finds the one event of a type and throws if there is none or a second one, so a test using
    // it also proves the event was not sent twice. The reference points into seen: a further reply
    // or a clear() may leave it dangling.
    const Seen& only(const std::string& type) const {
        const Seen* found = nullptr;
        for (const auto& s : seen) {
            if (s.event.type() != type) continue;
            if (found) throw std::runtime_error("more than one " + type);
            found = &s;
        }
        if (!found) throw std::runtime_error("no " + type);
        return *found;
    }

    // The order of the members matters. The timers are built on the clock, and the client on the
    // stage and the timers, so those come first. Destruction runs the other way, so the bag goes
    // before the client and the stage.
    zem::ManualClock clock;
    zem::TimerService timers;
    zem::EventDispatcher stage;
    // Declared before the client so that its null start value is set first. Placed after it, that
    // initializer would wipe a pointer stored while the client was being built.
    zem::net::FakeZoneClient* fake = nullptr;
    CClient client;
    zem::SubscriptionBag bag;
    std::vector<Seen> seen;
};

}  // namespace sfstest
