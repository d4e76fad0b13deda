/*
 * Builds a page's Content-Security-Policy by hashing the inline script and style blocks found in
 * its text, and tells from proxy headers whether a request came over HTTPS. The page passed in
 * must be the final text: a byte changed inside a block afterwards no longer matches its hash, and
 * the browser refuses the block. Nothing is kept between calls.
 */
#include "web/PagePolicy.h"

#include "web/WebCrypto.h"

#include <cctype>

namespace zem::server {

namespace {
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string join(const std::vector<std::string>& parts) {
    std::string out;
    // Each part brings its own leading space, so the result can directly follow another source and
    // an empty list adds nothing.
    for (const auto& p : parts) out += " " + p;
    return out;
}
}  // namespace

std::vector<std::string> PagePolicy::inlineHashes(const std::string& page, const std::string& tag) {
    std::vector<std::string> out;
    const std::string open = "<" + tag, close = "</" + tag + ">";
    for (size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
        const size_t end = page.find('>', at);
        if (end == std::string::npos) break;
        const std::string attributes = page.substr(at + open.size(), end - at - open.size());
        // "<scripts" or "<styled": another tag; a script with src has no inline text.
        if (!attributes.empty() && attributes[0] != ' ' && attributes[0] != '\t' && attributes[0] != '\n') continue;
        if (tag == "script" && lower(attributes).find("src") != std::string::npos) continue;
        const size_t stop = page.find(close, end + 1);
        if (stop == std::string::npos) break;
        // The hash covers every byte between the tags, white space and line ends included, because
        // the browser hashes the same text.
        out.push_back("'sha256-" + WebCrypto::base64(WebCrypto::sha256(page.substr(end + 1, stop - end - 1))) + "'");
        at = stop;
    }
    return out;
}

std::string PagePolicy::contentSecurityPolicy(const std::string& page, const Options& options) {
    const auto scripts = inlineHashes(page, "script");
    const auto styles = inlineHashes(page, "style");
    return "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'" + join(scripts) + "; style-src" +
           (styles.empty() ? std::string(" 'none'") : join(styles)) + "; connect-src 'self'" + join(options.connect) +
           "; img-src 'self' data:; base-uri 'none'; form-action 'self'; frame-ancestors " + options.frameAncestors;
}

bool PagePolicy::overHttps(const WebRequest& request) {
    // The first proxy's word counts: "https" or "https, http".
    std::string proto = lower(request.header("x-forwarded-proto"));
    // Without a comma find gives npos and the whole text stays. "http, https" becomes "http", and
    // the decision passes to the Forwarded header.
    proto = proto.substr(0, proto.find(','));
    if (proto.find("https") != std::string::npos) return true;
    const std::string forwarded = lower(request.header("forwarded"));
    const std::string first = forwarded.substr(0, forwarded.find(','));
    return first.find("proto=https") != std::string::npos || first.find("proto=\"https\"") != std::string::npos;
}

}  // namespace zem::server
