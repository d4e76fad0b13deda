/*
 * Prepares chat text and limits how often one player may send, with escape() and cap() free of
 * state and allow() keeping the recent send times.
 */
#include "game/ChatFilter.h"

namespace zem::server {

std::string ChatFilter::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '%': out += "&#37;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\\': out += "&#92;"; break;
            case '\'': out += "&#39;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string ChatFilter::cap(std::string_view text) {
    if (text.size() <= kMaxBytes) return std::string(text);
    // Longer text was ensured above, so text[n] exists. If a three-byte character fills bytes 239
    // to 241, the cut moves from 240 back to 239.
    size_t n = kMaxBytes;
    // Step back over continuation bytes so the cut falls before a sequence start.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text.substr(0, n));
}

bool ChatFilter::allow(int64_t nowMs) {
    while (!sent_.empty() && nowMs - sent_.front() >= kWindowMs) sent_.pop_front();
    // Refused messages are not recorded, so retrying does not lengthen the wait.
    if (static_cast<int>(sent_.size()) >= kBurst) return false;
    sent_.push_back(nowMs);
    return true;
}

}  // namespace zem::server
