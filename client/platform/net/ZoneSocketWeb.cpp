// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
// The zone client's socket in the browser: the page's own WebSocket (<emscripten/websocket.h>).
// The browser calls back between frames; WsZoneClient only queues what it hears then, and
// poll() delivers it from the main loop, as natively.
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include "net/ZoneSocket.h"

namespace zem::net {

namespace {

// A page served over https may only open wss:// connections.
EM_JS(int, zem_page_is_secure, (), { return (typeof location !== "undefined" && location.protocol === "https:") ? 1 : 0; });

class BrowserZoneSocket final : public ZoneSocket {
public:
    BrowserZoneSocket(const WsZoneClient::Options& options, ZoneSocketEvents& events)
        : options_(options), events_(events) {}
    ~BrowserZoneSocket() override { close(1000); }

    void open(const std::string& host, int port) override {
        close(1000);
        if (!emscripten_websocket_is_supported()) return events_.connectFailed(ConnectFailure::invalid);
        std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
        std::string url = std::string(zem_page_is_secure() ? "wss://" : "ws://") + hostPart + ":" +
                          std::to_string(port) + options_.path;
        EmscriptenWebSocketCreateAttributes attrs;
        emscripten_websocket_init_create_attributes(&attrs);
        attrs.url = url.c_str();
        attrs.protocols = nullptr;
        attrs.createOnMainThread = EM_TRUE;
        EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attrs);
        // The browser refuses the address itself (for example a malformed host).
        if (socket <= 0) return events_.connectFailed(ConnectFailure::invalid);
        socket_ = socket;
        open_ = false;
        emscripten_websocket_set_onopen_callback(socket, this, openCb);
        emscripten_websocket_set_onmessage_callback(socket, this, messageCb);
        emscripten_websocket_set_onerror_callback(socket, this, errorCb);
        emscripten_websocket_set_onclose_callback(socket, this, closeCb);
    }

    void write(std::string frame) override {
        if (socket_ <= 0 || !open_) return;
        if (emscripten_websocket_send_utf8_text(socket_, frame.c_str()) != EMSCRIPTEN_RESULT_SUCCESS) {
            close(1000);
            events_.lost("write failed");
        }
    }

    // Closes the socket (if any) and drops its handlers: the browser calls nothing of ours after this.
    void close(std::uint16_t code) override {
        if (socket_ > 0) {
            unsigned short ready = 0;
            emscripten_websocket_get_ready_state(socket_, &ready);
            if (ready <= 1) emscripten_websocket_close(socket_, code, "");  // CONNECTING or OPEN
            emscripten_websocket_delete(socket_);
        }
        socket_ = 0;
        open_ = false;
    }

    void pump() override {}

private:
    // The browser's calls; user is this socket, whose handlers are dropped before it goes.
    static EM_BOOL openCb(int, const EmscriptenWebSocketOpenEvent*, void* user) {
        auto* self = static_cast<BrowserZoneSocket*>(user);
        self->open_ = true;
        self->events_.opened();
        return EM_TRUE;
    }
    static EM_BOOL messageCb(int, const EmscriptenWebSocketMessageEvent* e, void* user) {
        std::size_t size = e->numBytes;
        if (e->isText && size > 0 && e->data[size - 1] == 0) --size;  // text arrives with its terminating zero
        static_cast<BrowserZoneSocket*>(user)->events_.received(
            std::string_view(reinterpret_cast<const char*>(e->data), size), e->isText);
        return EM_TRUE;
    }
    static EM_BOOL errorCb(int, const EmscriptenWebSocketErrorEvent*, void*) { return EM_TRUE; }
    // The browser reports an error and then a close; the close carries what we need.
    static EM_BOOL closeCb(int, const EmscriptenWebSocketCloseEvent* e, void* user) {
        auto* self = static_cast<BrowserZoneSocket*>(user);
        const bool wasOpen = self->open_;
        self->close(1000);
        if (!wasOpen)
            self->events_.connectFailed(ConnectFailure::other);
        else
            self->events_.lost(e->wasClean ? "closed by the server" : "closed (" + std::to_string(e->code) + ")");
        return EM_TRUE;
    }

    WsZoneClient::Options options_;
    ZoneSocketEvents& events_;
    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<ZoneSocket> makeZoneSocket(const WsZoneClient::Options& options, ZoneSocketEvents& events) {
    return std::make_unique<BrowserZoneSocket>(options, events);
}

}  // namespace zem::net
