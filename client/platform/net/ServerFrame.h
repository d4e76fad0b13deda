#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zem::net {

// What one text frame from the game server means, once decoded.

// The server's answer to a zone login.
struct LoginAnswer {
    bool ok = false;
    std::string error;  // the server's reason when refused; empty otherwise
};

// An extension response: the format name and the ordered texts (position 0 is the reply code).
struct ExtensionReply {
    std::string format;
    std::vector<std::string> values;
};

// The server ended the session.
struct ServerLogout {};

// A well-formed frame with a command this client does not know; ignored, so that a newer
// server can add commands without breaking older clients.
struct UnknownFrame {
    std::string command;
};

// A frame that breaks the protocol: the connection is closed with closeCode.
struct MalformedFrame {
    std::uint16_t closeCode = 1002;
    std::string reason;
};

using ServerFrame = std::variant<LoginAnswer, ExtensionReply, ServerLogout, UnknownFrame, MalformedFrame>;

}  // namespace zem::net
