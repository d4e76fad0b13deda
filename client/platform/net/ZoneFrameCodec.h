#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/ServerFrame.h"

namespace zem::net {

// The zone protocol's frames: one JSON object per WebSocket text frame. Pure functions, no
// sockets, so that every frame can be checked (and fuzzed) on its own.
class ZoneFrameCodec {
public:
    // WebSocket close codes used when a frame is refused.
    static constexpr std::uint16_t closeProtocolError = 1002;
    static constexpr std::uint16_t closeUnsupportedData = 1003;
    static constexpr std::uint16_t closeInvalidPayload = 1007;
    static constexpr std::uint16_t closeTooBig = 1009;

    // {"c":"login","zone":..,"user":..,"pass":..}
    static std::string encodeLogin(std::string_view zone, std::string_view user, std::string_view pass);
    // {"c":"xt","ext":..,"cmd":..,"fmt":"str","p":[..]}
    static std::string encodeExtension(std::string_view extension, std::string_view cmd,
                                       const std::vector<std::string>& params);
    // {"c":"logout"}
    static std::string encodeLogout();

    // Any text at all gives a frame; text that breaks the protocol gives MalformedFrame.
    static ServerFrame decode(std::string_view text);
};

}  // namespace zem::net
