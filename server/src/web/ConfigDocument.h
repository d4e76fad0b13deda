#pragma once
#include <cstdint>
#include <string>

namespace zem::server {

// The configuration document the client fetches at start, filled with this server's addresses.
class ConfigDocument {
public:
    struct Settings {
        std::string host = "127.0.0.1";
        int port = 0;
        int64_t firstTimeBonus = 0;
        int64_t firstTimeBonusFacebook = 0;
        std::string storePublicKey;  // Base64; left out of the document when empty
    };

    // The document for a client target ("android", "ios" or "web"); empty for another target.
    static std::string render(const Settings& s, const std::string& target);
    static std::string base64(const std::string& text);
};

}  // namespace zem::server
