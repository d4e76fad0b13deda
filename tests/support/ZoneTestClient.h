#pragma once
// A zone WebSocket client on a loopback port with a deadline on every read, for tests that talk
// to a real zem-server from outside. Beast stays in the support library.
#include "server/WireReader.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zemtest {

// One extension reply: its code and values (after code, unused and count).
struct Frame {
    std::string code;
    std::vector<std::string> values;
    std::chrono::steady_clock::time_point at;
};

class ZoneTestClient {
public:
    static constexpr const char* kGuest = "0%0%0%kessmarlow%4";

    explicit ZoneTestClient(int port);
    ~ZoneTestClient();
    ZoneTestClient(const ZoneTestClient&) = delete;
    ZoneTestClient& operator=(const ZoneTestClient&) = delete;

    // Whether the connection and the handshake were made (within 10 s).
    bool open() const;
    void send(const nlohmann::json& frame);
    void sendRaw(const std::string& text);
    void request(const std::string& cmd, std::vector<std::string> params = {});
    // Logs in (a new guest with the default password): the session start, nullopt when refused.
    std::optional<wire::SessionInit> login(const std::string& pass = kGuest);

    // The next frame of any kind, or nullopt on close or after the limit.
    std::optional<nlohmann::json> readJson(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The next extension reply (other frames are passed over), or nullopt on close or after the limit.
    std::optional<Frame> read(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Reads until a reply with this code arrives (nullopt when the connection goes quiet).
    std::optional<Frame> until(const std::string& code, int maxFrames = 500,
                               std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the server closed the connection, and the code of its close frame (0: none).
    bool closed() const;
    int closeCode() const;
    // Drops the connection without a closing handshake, as a killed process does.
    void drop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zemtest
