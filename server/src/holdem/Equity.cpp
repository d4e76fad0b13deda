/*
 * Estimates a hand's pot share by dealing the unseen cards at random many times and comparing
 * seven-card ranks from the evaluator tables. Card keys are summed and card masks are ORed, so the
 * known cards are combined once and each trial adds only what it draws.
 */
#include "holdem/Equity.h"

#include "holdem/EvaluatorTables.h"
#include "holdem/SeededRng.h"

#include <utility>

namespace zem::holdem {

using detail::EvaluatorTables;

EquityResult Equity::calculate(std::array<Card, 2> hole, std::span<const Card> board, int opponents, uint32_t trials,
                               uint64_t seed) {
    EquityResult result;
    const size_t known = board.size();
    if (opponents < 1 || opponents > 9 || trials == 0 || (known != 0 && (known < 3 || known > 5))) return result;
    std::array<bool, Card::kCount> seen{};
    // Claims a card, refusing an id out of range or one already seen.
    auto take = [&](Card c) {
        if (c.id() >= Card::kCount || seen[c.id()]) return false;
        return seen[c.id()] = true;
    };
    if (!take(hole[0]) || !take(hole[1])) return result;
    for (Card c : board)
        if (!take(c)) return result;

    std::array<Card, Card::kCount> rest{};
    int n = 0;
    for (int id = 0; id < Card::kCount; ++id)
        if (!seen[id]) rest[n++] = Card(static_cast<uint8_t>(id));

    // Fills the tables if that has not happened yet; later calls cost next to nothing.
    EvaluatorTables::build();
    const auto& t = detail::kEvaluatorTables;
    uint64_t boardKey = EvaluatorTables::kSuitBias, boardMask = 0;
    for (Card c : board) boardKey += t.cardKey[c.id()], boardMask |= t.cardMask[c.id()];
    const uint64_t holeKey = t.cardKey[hole[0].id()] + t.cardKey[hole[1].id()];
    const uint64_t holeMask = t.cardMask[hole[0].id()] | t.cardMask[hole[1].id()];
    const int boardDraw = 5 - static_cast<int>(known);
    // On a flop against two opponents this is 2 + 4 = 6 cards from the 47 left.
    const int draw = boardDraw + 2 * opponents;

    SeededRng rng(seed);
    uint64_t wins = 0, ties = 0;
    double share = 0;
    // The order left in rest by one trial carries into the next. It remains a permutation of the
    // same cards, so the draw stays uniform without a reset.
    for (uint32_t trial = 0; trial < trials; ++trial) {
        // A partial Fisher-Yates pass picks the unknown cards for this trial.
        for (int i = 0; i < draw; ++i) std::swap(rest[i], rest[i + rng.below(static_cast<uint64_t>(n - i))]);
        uint64_t bk = boardKey, bm = boardMask;
        for (int i = 0; i < boardDraw; ++i) bk += t.cardKey[rest[i].id()], bm |= t.cardMask[rest[i].id()];
        const uint16_t mine = t.byKey(bk + holeKey, bm | holeMask, t.seven);
        // Hand ranks start at 1, so the first opponent always replaces this 0.
        uint16_t best = 0;
        int level = 0;  // opponents holding `best`
        for (int o = 0; o < opponents; ++o) {
            const Card a = rest[boardDraw + 2 * o], b = rest[boardDraw + 2 * o + 1];
            const uint16_t r = t.byKey(bk + t.cardKey[a.id()] + t.cardKey[b.id()],
                                       bm | t.cardMask[a.id()] | t.cardMask[b.id()], t.seven);
            if (r > best) best = r, level = 1;
            else if (r == best) ++level;
        }
        if (mine > best) ++wins;
        else if (mine == best) ++ties, share += 1.0 / (level + 1);
    }
    result.trials = trials;
    result.win = static_cast<double>(wins) / trials;
    result.tie = static_cast<double>(ties) / trials;
    result.equity = (static_cast<double>(wins) + share) / trials;
    return result;
}

}  // namespace zem::holdem
