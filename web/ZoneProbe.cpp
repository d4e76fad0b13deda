// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
// A small page program for the browser build: fetches its own page and a missing file over
// the HTTP transport, connects the zone client to the server that served the page (or to
// ?host=&port=), logs in as the given user when asked (?user=&pass=), and prints each step to
// the console, where a browser test reads it. It checks the network layers on their own,
// before the whole client runs in the page.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "http/CurlTransport.h"
#include "net/WsZoneClient.h"

namespace {

// The value of a parameter of the page's address, or "".
EM_JS(char*, zem_probe_param, (const char* name), {
    var v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) {
        if (UTF8ToString(name) === "host") v = location.hostname;
        else if (UTF8ToString(name) === "port") v = location.port || (location.protocol === "https:" ? "443" : "80");
        else v = "";
    }
    var len = lengthBytesUTF8(v) + 1;
    var buf = _malloc(len);
    stringToUTF8(v, buf, len);
    return buf;
});

std::string param(const char* name) {
    char* v = zem_probe_param(name);
    std::string s(v);
    free(v);
    return s;
}

std::unique_ptr<zem::net::WsZoneClient> client;
std::unique_ptr<zem::CurlTransport> http;

void frame() {
    client->poll();
    http->poll();
}

void get(const std::string& url) {
    zem::HttpRequest request;
    request.url = url;
    zem::HttpCallbacks cb;
    cb.onComplete = [url](const zem::HttpResponse& r) {
        std::printf("[probe] http %s %d, %zu bytes\n", url.c_str(), r.status, r.body.size());
    };
    cb.onError = [url](const zem::HttpResponse& r) {
        std::printf("[probe] http %s failed: %s\n", url.c_str(), r.error.c_str());
    };
    http->start(std::move(request), std::move(cb)).release();
}

}  // namespace

int main() {
    client = std::make_unique<zem::net::WsZoneClient>();
    http = std::make_unique<zem::CurlTransport>();
    get("zone-probe.html");
    get("no-such-file.txt");
    const std::string host = param("host");
    const int port = std::atoi(param("port").c_str());
    const std::string user = param("user");
    const std::string pass = param("pass");
    const std::string zone = param("zone");
    client->onConnection = [=](bool ok, const std::string& error) {
        std::printf("[probe] connection %s%s\n", ok ? "ok" : "failed: ", error.c_str());
        if (ok && !user.empty()) client->login(zone.empty() ? "appZem" : zone, user, pass);
    };
    client->onLogin = [](bool ok, const std::string& error) {
        std::printf("[probe] login %s%s\n", ok ? "ok" : "failed: ", error.c_str());
    };
    client->onConnectionLost = [] { std::printf("[probe] connection lost\n"); };
    client->onLogout = [] { std::printf("[probe] logout\n"); };
    client->onExtensionResponse = [](const std::string& format, const std::vector<std::string>& values) {
        std::printf("[probe] reply %s %s\n", format.c_str(), values.empty() ? "" : values[0].c_str());
    };
    std::printf("[probe] connecting to %s:%d\n", host.c_str(), port);
    client->connect(host, port);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
