#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace zem::server {

// Table chat rules: a length cap, a per-player rate limit, and escaping of the characters that
// the chat views would read as markup, so that no client can inject markup into another's chat.
class ChatFilter {
public:
    static constexpr size_t kMaxBytes = 240;
    static constexpr int kBurst = 5;             // messages allowed ...
    static constexpr int64_t kWindowMs = 10000;  // ... per this many milliseconds

    // "%", "<", ">", "\" and "'" as entities; "&" stays, so already escaped text is unchanged.
    static std::string escape(std::string_view text);
    // Cuts to at most kMaxBytes without splitting a UTF-8 sequence.
    static std::string cap(std::string_view text);
    // Whether a message sent now is within the rate; records it when it is.
    bool allow(int64_t nowMs);

private:
    std::deque<int64_t> sent_;
};

}  // namespace zem::server
