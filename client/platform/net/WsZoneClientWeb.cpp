// The zone client in the browser: the same WsZoneClient over the page's own WebSocket
// (<emscripten/websocket.h>). The browser calls back between frames; those calls only queue
// what happened, and poll() delivers it from the main loop, as the native client does.
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include <deque>
#include <iostream>
#include <type_traits>
#include <variant>

#include "net/WsZoneClient.h"
#include "net/ZoneFrameCodec.h"

namespace zem::net {

using SteadyTime = std::chrono::steady_clock::time_point;

namespace {

constexpr unsigned short closeNormal = 1000;

// One thing poll() hands to the application.
struct Delivery {
    enum class Kind { Connection, Login, Reply, Lost, Logout };
    Kind kind;
    bool ok = true;
    std::string text;
    std::vector<std::string> values;
};

// A page served over https may only open wss:// connections.
EM_JS(int, zem_page_is_secure, (), { return (typeof location !== "undefined" && location.protocol === "https:") ? 1 : 0; });

SteadyTime now() { return std::chrono::steady_clock::now(); }

}  // namespace

struct WsZoneClient::Impl {
    enum class State { Idle, Connecting, Open };

    explicit Impl(Options o) : options(std::move(o)) {}
    ~Impl() { letGo(closeNormal); }

    // Closes the socket (if any) and drops its handlers: the browser calls nothing of ours after this.
    void letGo(unsigned short code) {
        if (socket > 0) {
            unsigned short ready = 0;
            emscripten_websocket_get_ready_state(socket, &ready);
            if (ready <= 1) emscripten_websocket_close(socket, code, "");  // CONNECTING or OPEN
            emscripten_websocket_delete(socket);
        }
        socket = 0;
        state = State::Idle;
        queue.clear();
        connected = false;
    }

    void deliver(Delivery d) { queue.push_back(std::move(d)); }

    void failConnect(const char* reason) {
        std::cerr << "[net] connection to " << host << ":" << port << " failed: " << reason << "\n";
        closeSocket(closeNormal);
        deliver({Delivery::Kind::Connection, false, reason, {}});
    }

    void lose(const std::string& reason) {
        std::cerr << "[net] connection lost: " << reason << "\n";
        closeSocket(closeNormal);
        deliver({Delivery::Kind::Lost, false, {}, {}});
    }

    // We end the connection because of what the server sent; the application hears it as lost.
    void closeAsLost(unsigned short code, const std::string& reason) {
        std::cerr << "[net] closing the connection (" << code << "): " << reason << "\n";
        closeSocket(code);
        deliver({Delivery::Kind::Lost, false, {}, {}});
    }

    // Ends the socket but keeps what is queued for delivery.
    void closeSocket(unsigned short code) {
        std::deque<Delivery> pending = std::move(queue);
        letGo(code);
        queue = std::move(pending);
    }

    void onOpen() {
        if (state != State::Connecting) return;
        state = State::Open;
        lastHeard = now();
        deliver({Delivery::Kind::Connection, true, {}, {}});
    }

    void onMessage(const EmscriptenWebSocketMessageEvent& e) {
        if (state != State::Open) return;
        lastHeard = now();
        if (!e.isText) {
            closeAsLost(ZoneFrameCodec::closeUnsupportedData, "binary frame");
            return;
        }
        std::size_t size = e.numBytes;
        if (size > 0 && e.data[size - 1] == 0) --size;  // text arrives with its terminating zero
        if (size > options.maxServerFrameBytes) {
            closeAsLost(ZoneFrameCodec::closeTooBig, "frame over the size limit");
            return;
        }
        ServerFrame frame = ZoneFrameCodec::decode(std::string_view(reinterpret_cast<const char*>(e.data), size));
        std::visit(
            [this](auto& f) {
                using T = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<T, LoginAnswer>) {
                    deliver({Delivery::Kind::Login, f.ok, std::move(f.error), {}});
                } else if constexpr (std::is_same_v<T, ExtensionReply>) {
                    deliver({Delivery::Kind::Reply, true, std::move(f.format), std::move(f.values)});
                } else if constexpr (std::is_same_v<T, ServerLogout>) {
                    // The session is over: close our side without calling it a loss.
                    closeSocket(closeNormal);
                    deliver({Delivery::Kind::Logout, true, {}, {}});
                } else if constexpr (std::is_same_v<T, MalformedFrame>) {
                    closeAsLost(f.closeCode, f.reason);
                }
            },
            frame);
    }

    // The browser reports an error and then a close; the close carries what we need.
    void onClose(const EmscriptenWebSocketCloseEvent& e) {
        if (state == State::Connecting)
            failConnect(ConnectFailure::other);
        else if (state == State::Open)
            lose(e.wasClean ? "closed by the server" : "closed (" + std::to_string(e.code) + ")");
    }

    // The browser has no timers of ours: poll() checks the two deadlines each frame.
    void checkDeadlines() {
        SteadyTime t = now();
        if (state == State::Connecting && t - connectStarted >= options.connectTimeout)
            failConnect(ConnectFailure::timeout);
        else if (state == State::Open && t - lastHeard >= options.silenceTimeout)
            lose("nothing heard for " + std::to_string(options.silenceTimeout.count()) + " ms");
    }

    void write(const std::string& frame) {
        if (state != State::Open) return;
        if (emscripten_websocket_send_utf8_text(socket, frame.c_str()) != EMSCRIPTEN_RESULT_SUCCESS)
            lose("write failed");
    }

    // The browser's calls; user is the Impl, whose socket's handlers are dropped before it goes.
    static EM_BOOL openCb(int, const EmscriptenWebSocketOpenEvent*, void* user) {
        static_cast<Impl*>(user)->onOpen();
        return EM_TRUE;
    }
    static EM_BOOL messageCb(int, const EmscriptenWebSocketMessageEvent* e, void* user) {
        static_cast<Impl*>(user)->onMessage(*e);
        return EM_TRUE;
    }
    static EM_BOOL errorCb(int, const EmscriptenWebSocketErrorEvent*, void*) { return EM_TRUE; }
    static EM_BOOL closeCb(int, const EmscriptenWebSocketCloseEvent* e, void* user) {
        static_cast<Impl*>(user)->onClose(*e);
        return EM_TRUE;
    }

    Options options;
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    State state = State::Idle;
    std::deque<Delivery> queue;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    SteadyTime connectStarted{};
    SteadyTime lastHeard{};
    std::string host;
    int port = 0;
    bool connected = false;
    bool released = false;
};

WsZoneClient::WsZoneClient() : WsZoneClient(Options{}) {}

WsZoneClient::WsZoneClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

WsZoneClient::~WsZoneClient() { *impl_->alive = false; }

void WsZoneClient::connect(const std::string& host, int port) {
    if (impl_->released) return;
    impl_->letGo(closeNormal);
    if (host.empty() || port < 1 || port > 65535 || !emscripten_websocket_is_supported()) {
        impl_->deliver({Delivery::Kind::Connection, false, ConnectFailure::invalid, {}});
        return;
    }
    impl_->host = host;
    impl_->port = port;
    std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    std::string url = std::string(zem_page_is_secure() ? "wss://" : "ws://") + hostPart + ":" +
                      std::to_string(port) + impl_->options.path;
    EmscriptenWebSocketCreateAttributes attrs;
    emscripten_websocket_init_create_attributes(&attrs);
    attrs.url = url.c_str();
    attrs.protocols = nullptr;
    attrs.createOnMainThread = EM_TRUE;
    EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attrs);
    if (socket <= 0) {
        // The browser refuses the address itself (for example a malformed host).
        impl_->deliver({Delivery::Kind::Connection, false, ConnectFailure::invalid, {}});
        return;
    }
    impl_->socket = socket;
    impl_->state = Impl::State::Connecting;
    impl_->connectStarted = now();
    Impl* user = impl_.get();
    emscripten_websocket_set_onopen_callback(socket, user, Impl::openCb);
    emscripten_websocket_set_onmessage_callback(socket, user, Impl::messageCb);
    emscripten_websocket_set_onerror_callback(socket, user, Impl::errorCb);
    emscripten_websocket_set_onclose_callback(socket, user, Impl::closeCb);
}

void WsZoneClient::login(const std::string& zone, const std::string& user, const std::string& pass) {
    if (impl_->state != Impl::State::Open) {
        std::cerr << "[net] login dropped: not connected\n";
        return;
    }
    impl_->write(ZoneFrameCodec::encodeLogin(zone, user, pass));
}

void WsZoneClient::send(const std::string& extension, const std::string& cmd,
                        const std::vector<std::string>& params) {
    if (impl_->state != Impl::State::Open) {
        std::cerr << "[net] request " << cmd << " dropped: not connected\n";
        return;
    }
    std::string frame = ZoneFrameCodec::encodeExtension(extension, cmd, params);
    if (frame.size() > impl_->options.maxClientFrameBytes) {
        std::cerr << "[net] request " << cmd << " not sent: " << frame.size() << " bytes is over the limit\n";
        return;
    }
    impl_->write(frame);
}

void WsZoneClient::logout() {
    if (impl_->state == Impl::State::Open) impl_->write(ZoneFrameCodec::encodeLogout());
}

void WsZoneClient::disconnect() { impl_->letGo(closeNormal); }

void WsZoneClient::release() {
    impl_->letGo(closeNormal);
    impl_->released = true;
    onConnection = nullptr;
    onLogin = nullptr;
    onConnectionLost = nullptr;
    onLogout = nullptr;
    onExtensionResponse = nullptr;
}

bool WsZoneClient::isConnected() const { return impl_->connected; }

void WsZoneClient::poll() {
    Impl* impl = impl_.get();
    if (impl->released) return;
    impl->checkDeadlines();
    // A callback may release or destroy this client: everything it could free is copied out
    // before the call, and nothing of this object is touched once it is gone.
    std::shared_ptr<bool> alive = impl->alive;
    while (!impl->released && !impl->queue.empty()) {
        Delivery d = std::move(impl->queue.front());
        impl->queue.pop_front();
        switch (d.kind) {
            case Delivery::Kind::Connection: {
                impl->connected = d.ok;
                auto cb = onConnection;
                if (cb) cb(d.ok, d.text);
                break;
            }
            case Delivery::Kind::Login: {
                auto cb = onLogin;
                if (cb) cb(d.ok, d.text);
                break;
            }
            case Delivery::Kind::Reply: {
                auto cb = onExtensionResponse;
                if (cb) cb(d.text, d.values);
                break;
            }
            case Delivery::Kind::Lost: {
                impl->connected = false;
                auto cb = onConnectionLost;
                if (cb) cb();
                break;
            }
            case Delivery::Kind::Logout: {
                impl->connected = false;
                auto cb = onLogout;
                if (cb) cb();
                break;
            }
        }
        if (!*alive) return;
    }
}

}  // namespace zem::net
