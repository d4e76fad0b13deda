#pragma once
#include <array>
#include <memory>
#include <vector>

#include "display/Container.h"
#include "display/Image.h"
#include "handhistory/HandRecord.h"
#include "handhistory/Replay.h"
#include "scenes/game/BetHolder.h"
#include "scenes/game/Card.h"
#include "scenes/game/Cell.h"

// A hand's table at one step of its replay, drawn with the table's own pieces: the felt, the ten
// seats with their names, stacks, bets and cards, the board, the pot and the dealer button, and a
// frame round the seat to act. Laid out in the table's design units; the owner scales it.
class ReplayTable : public zem::Container {
public:
    using Ptr = std::shared_ptr<ReplayTable>;
    ReplayTable();

    // Shows the table as it stands after the step (no animation: stepping back and forth must
    // land on the same picture).
    void show(const zem::handhistory::HandRecord& hand, const zem::handhistory::TableState& state);

    // The table's size in its own units.
    float tableWidth() const;
    float tableHeight() const;
    // The part that holds the felt and every seat, in its own units.
    zem::Rect seatsArea() const;

    std::shared_ptr<zem::Image> felt, dealer, turnFrame;
    std::vector<Cell::Ptr> cells;
    std::array<Card::Ptr, 5> board;
    BetHolder::Ptr pot;

private:
    void placeFelt();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
