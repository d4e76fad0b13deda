// fuzz-sources: client/platform/net/ZoneFrameCodec.cpp
//
// Arbitrary bytes as a frame from the game server: decoding must never crash, throw or hang,
// and whatever the client itself encodes must decode back to the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/ZoneFrameCodec.h"

using zem::net::ExtensionReply;
using zem::net::ZoneFrameCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zem::net::ServerFrame frame = ZoneFrameCodec::decode(text);

    // A reply's texts, sent back out and read again, are unchanged.
    if (auto* reply = std::get_if<ExtensionReply>(&frame)) {
        std::string again = ZoneFrameCodec::encodeExtension("kessmarlow", "RX01", reply->values);
        zem::net::ServerFrame decoded = ZoneFrameCodec::decode(again);
        auto* back = std::get_if<ExtensionReply>(&decoded);
        if (!back || back->values != reply->values) std::abort();
    }

    // The same bytes cut into parameters at each NUL: any encoded request is a readable frame,
    // even when the texts are not UTF-8.
    std::vector<std::string> params;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            params.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    zem::net::ServerFrame out = ZoneFrameCodec::decode(ZoneFrameCodec::encodeExtension("kessmarlow", "R007", params));
    if (!std::holds_alternative<ExtensionReply>(out)) std::abort();
    return 0;
}
