/*
 * Builds the MK01 reply: seat number, seconds, then the running flag.
 */
#include "game/ControlMessages.h"

namespace zem::server {

Reply ControlMessages::timeBank(int seatNumber, int seconds, bool running) {
    Reply r("MK01");
    r.num(seatNumber).num(seconds).flag(running);
    return r;
}

}  // namespace zem::server
