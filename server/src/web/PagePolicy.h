#pragma once
#include "web/WebRequest.h"

#include <string>
#include <vector>

namespace zem::server {

// What the browser is told to allow the hosting page: its own scripts and the inline blocks it
// was served with (by their hashes), WebAssembly, connections to this server and the ones it
// names, framing only by the hosts that embed the game, and nothing else.
class PagePolicy {
public:
    struct Options {
        // The frame-ancestors sources: the page itself and the social network's canvas host.
        std::string frameAncestors = "'self' https://apps.facebook.com";
        // Origins beyond the page's own that the client talks to ("http://H:P", "ws://H:P").
        std::vector<std::string> connect;
    };

    // The Content-Security-Policy of one page text.
    static std::string contentSecurityPolicy(const std::string& page, const Options& options);
    // The 'sha256-...' sources of the page's inline <script> and <style> blocks, by kind.
    static std::vector<std::string> inlineHashes(const std::string& page, const std::string& tag);
    // Whether the request reached us over HTTPS: a TLS proxy in front says so in
    // X-Forwarded-Proto or Forwarded (it only ever makes a cookie stricter).
    static bool overHttps(const WebRequest& request);
};

}  // namespace zem::server
