/*
 * Subtracts seated and held chips from the bankroll: 1000 - 300 - 100 leaves 600.
 */
#include "game/User.h"

#include "game/Table.h"

namespace zem::server {

int64_t User::offTable() const {
    int64_t atTable = (table && seat > 0) ? table->stackOf(seat) : 0;
    return account.total_funds - atTable - held;
}

}  // namespace zem::server
