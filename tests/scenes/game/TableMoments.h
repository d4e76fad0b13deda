/*
 * Plays one scripted hand from the join reply to the showdown and hands control to a callback at
 * five named points. Server replies change the table, advance() fires timers and frames() runs
 * tweens and rendering, so the order of these three decides what is on screen at each stop.
 * Nothing moves while the callback runs, because both clock and frames are driven by hand. SetUp
 * must have opened the table first, and each new hand needs a new table.
 */
#pragma once
// A hand at a table of four, stopped at its moments for a look: the countdown, the deal in flight,
// the local turn with the slider open, a round end and a showdown with two winners.
#include <functional>
#include <string>

#include "TableFixture.h"

namespace tabletest {

class TableMoments : public TableTest {
protected:
    // Unlike the fixture's ticks(), this also renders the game after each step, so work done while
    // rendering keeps pace with the tweens.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            QTweenManager::onUpdate();
            game->render();
        }
    }
    // Plays the hand on the table SetUp opened; moment(name) runs at each moment.
    void playAHand(const std::function<void(const std::string&)>& moment) {
        // The "4" after the local player's stack counts the records that follow, each a seat,
        // flag, stack and flag with a profile behind it.
        reply("M009", concat({{"skip", "5", "true", "5000", "4", "2", "true", "3000", "false"},
                              profile("7", "Ann"),
                              {"8", "true", "4000", "false"},
                              profile("9", "Bob"),
                              {"10", "true", "2200", "false"},
                              profile("12", "Cleo"),
                              {"4", "true", "8000", "false"},
                              profile("14", "Dan"),
                              {"55", "1", "3", "9", "100"}}));
        game->onResize();
        reply("M012", {"5", "4", "2", "3000", "5", "5000", "8", "4000", "10", "2200", "0", "0", "0"});
        frames(30);
        moment("countdown");
        advance(5000);
        // After the dealer come seats 1 to 10 in order: a single -1 for an empty one, stack and
        // bet for a taken one. Seat 5 reads 4950 and 50.
        reply("MG01", {"2", "-1", "3000", "0", "-1", "8000", "0", "4950", "50", "-1", "-1", "3900", "100", "-1", "2200",
                       "0", "_AS", "10H"});
        // Stops with cards in the air; the 200 frames after the callback let them land.
        frames(110);
        moment("deal");
        frames(200);
        reply("MG02", {"77", "10", "15", "1", "3", "5", "100", "200", "3000"});
        // The second value is the next seat, the fifth the last actor's remaining stack: seat 10
        // paid 100 of 2200, leaving 2100.
        reply("MG04", {"78", "2", "15", "skip", "2100", "2", "100", "100", "", "1", "3", "5", "100", "200", "3000"});
        advance(1000);
        reply("MG04", {"79", "4", "15", "skip", "2900", "2", "100", "100", "", "1", "3", "5", "100", "200", "3000"});
        advance(1000);
        reply("MG04", {"80", "5", "15", "skip", "7900", "5", "200", "200", "", "1", "3", "5", "150", "400", "4950"});
        advance(1000);
        game->bottomPart->btnCheckFoldAuto->alpha();
        tap(game->bottomPart->btnRaise);
        // Only sets the slider for the picture. The scripted raise below is 750: 4950 - 750 leaves
        // 4200, and with the forced 50 the bet is 800.
        game->bottomPart->slider->setValue(3200);
        frames(300);
        moment("turn-slider");
        tap(game->bottomPart->btnRaise);
        reply("MG04", {"81", "8", "15", "skip", "4200", "5", "750", "800", "", "1", "3", "5", "700", "1400", "3900"});
        advance(1000);
        reply("MG03", {"82", "10", "15", "3100", "2", "700", "800", "10H", "_KD", "02C", "3600", "0", "1", "3", "5",
                       "100", "200", "1400"});
        advance(1000);
        frames(20);
        advance(600);
        frames(60);
        moment("round-end");
        advance(1400);
        // Brings all five board cards at once, so the hand goes from the flop straight to the
        // showdown.
        reply("MG10",
              {"5",  "1400", "2",   "800", "800",  "10H", "_KD",  "02C", "05S", "09H", "5200", "0",  "0", "2",  "5",
               "8",  "3",    "-1",  "-1",  "-1",   "-1",  "4000", "_AS", "10H", "7",   "1",    "1",  "1", "0",  "0",
               "0",  "1",    "-1",  "-1",  "3900", "_KH", "_QS",  "7",   "0",   "1",   "0",    "1",  "0", "0",  "1",
               "-1", "2000", "_JD", "_JC", "0",    "-1",  "-1",   "-1",  "1",   "2",   "-1",   "-1", "2", "-1", "2"});
        advance(3000);
        frames(60);
        advance(1000);
        frames(80);
        moment("showdown");
    }
};

}  // namespace tabletest
