// Replies of the table controls that a game server may offer beyond the hand.
#include <algorithm>

#include "sfs/CClient.h"
#include "sfs/CEvent.h"
#include "sfs/SfsValues.h"

void CClient::msgTimeBank(SfsValues& v) {
    auto r = std::make_shared<SfsTableTimeBank>();
    r->seat = v.readInt();
    r->seconds = std::max(v.readInt(), 0);
    r->running = v.readBool();
    if (r->seat < 1 || r->seat > 10) return;
    emit<SfsTableTimeBank>(CEvent::SFS_TABLE_TIME_BANK, r);
}
