#include "web/WebHosting.h"

#include "Integer.h"

#include "economy/AccountStore.h"
#include "economy/Achievements.h"
#include "web/CallerChecks.h"
#include "web/WebCrypto.h"
#include "zone/NewAccountLimit.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace zem::server {

namespace {
constexpr const char* kPrefix = "/web/";

std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

WebResponse noStore(WebResponse r) {
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
}

// The client's files the page names by their content (the page loads the first, the client the others).
constexpr const char* kClientFiles[] = {"zempoker.js",      "zempoker.wasm",      "zempoker.data",
                                        "zempoker-2048.js", "zempoker-2048.data", "logo.svg"};
constexpr const char* kFilesMarker = "/*ZEM_FILES*/";
}  // namespace

// files_ reads the folder from the member options_, not from the moved-from parameter. This works
// because options_ is declared before files_ and is therefore initialised first.
WebHosting::WebHosting(AccountStore& store, Options options, Clock clock)
    : store_(store), options_(std::move(options)), clock_(std::move(clock)), files_(kPrefix, options_.folder) {}

std::string WebHosting::contentType(const std::string& file) {
    // The comparison is case-sensitive, so "a.PNG" gets the binary type at the end.
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".js" || ext == ".mjs") return "text/javascript; charset=utf-8";
    // Browsers compile a WebAssembly stream while it loads only when it comes with exactly this
    // type.
    if (ext == ".wasm") return "application/wasm";
    if (ext == ".data") return "application/octet-stream";
    if (ext == ".css") return "text/css; charset=utf-8";
    if (ext == ".json" || ext == ".map") return "application/json";
    if (ext == ".xml") return "application/xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".ico") return "image/x-icon";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".ttf") return "font/ttf";
    return "application/octet-stream";
}

std::optional<std::string> WebHosting::cookie(const std::string& header, const std::string& name) {
    std::istringstream in(header);
    std::string part;
    while (std::getline(in, part, ';')) {
        // The split is at the first '=', so a value may contain more of them: "zem_web=7:ab="
        // gives "7:ab=". A part without '=' is skipped, and the first cookie of the name wins.
        const auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        if (trim(part.substr(0, eq)) == name) return trim(part.substr(eq + 1));
    }
    return std::nullopt;
}

std::string WebHosting::configFor(const ConfigDocument::Settings& s, const std::string& uid, const std::string& token) {
    pugi::xml_document doc;
    const std::string text = ConfigDocument::render(s, "web");
    // If the rendered document does not parse, it goes out unchanged, without the user id and
    // token.
    if (!doc.load_string(text.c_str())) return text;
    auto root = doc.document_element();
    // pugixml ignores assignments to a missing node or attribute, so a document without these
    // elements is saved as it is.
    root.child("ZEM_UID").attribute("value") = uid.c_str();
    root.child("ZEM_TOK").attribute("value") = token.c_str();
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<WebHosting::Session> WebHosting::sessionOf(const WebRequest& request) {
    auto value = cookie(request.header("cookie"), kCookie);
    if (!value) return std::nullopt;
    const auto colon = value->find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto uid = parseInteger(std::string_view(*value).substr(0, colon));
    Session s{uid.value_or(0), value->substr(colon + 1)};
    if (s.uid == 0 || s.token.empty()) return std::nullopt;
    if (!store_.checkSession(s.uid, s.token, clock_())) return std::nullopt;
    return s;
}

WebHosting::Session WebHosting::newGuest() {
    // One clock reading serves the account, the achievement, the share offer and the session, so
    // they all carry the same time.
    const int64_t now = clock_();
    // The same start as a guest of the zone gets: the first-time bonus and the welcome achievement.
    Account a = store_.createGuest(options_.guestBonus, now);
    store_.addAchievement(a, Achievements::kWelcome, now);
    store_.offerShare(a, Achievements::kWelcome, Achievements::shareBonus(Achievements::kWelcome), now);
    return {a.uid, store_.createSession(a.uid, now, options_.sessionTtlSec)};
}

std::string WebHosting::setCookie(const Session& s, bool https) const {
    // Path "/": the page's hooks under /page/ go with the same session.
    return std::string(kCookie) + "=" + std::to_string(s.uid) + ":" + s.token +
           "; Path=/; Max-Age=" + std::to_string(options_.sessionTtlSec) + "; HttpOnly; SameSite=Strict" +
           (https ? "; Secure" : "");
}

std::string WebHosting::servedPage() const {
    std::string text = page();
    const auto at = text.find(kFilesMarker);
    if (at == std::string::npos) return text;
    std::string names;
    for (const char* name : kClientFiles) {
        auto hashed = files_.hashedName(name);
        if (!hashed) continue;
        names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\": \"" + *hashed + "\"";
    }
    return text.replace(at, std::string(kFilesMarker).size(), names);
}

WebResponse WebHosting::hostingPage(const WebRequest& request) const {
    WebResponse r;
    r.contentType = "text/html; charset=utf-8";
    r.body = servedPage();
    const std::string etag = "\"" + WebCrypto::sha256Hex(r.body).substr(0, 32) + "\"";
    r.headers.emplace_back("Content-Security-Policy", PagePolicy::contentSecurityPolicy(r.body, options_.policy));
    r.headers.emplace_back("ETag", etag);
    // Asked again on every visit, answered with 304 while the build is the same.
    r.headers.emplace_back("Cache-Control", "no-cache");
    const std::string match = request.header("if-none-match");
    if (!match.empty() && (match == etag || match == "W/" + etag || match.find(etag) != std::string::npos)) {
        r.status = 304;
        r.body.clear();
    }
    return r;
}

WebResponse WebHosting::configuration(const WebRequest& request) {
    std::optional<Session> s = sessionOf(request);
    WebResponse r;
    // The client starting in this server's page is a player about to play: a browser without a
    // session gets its guest now, once (the cookie keeps it); a page merely fetched makes none.
    // Past the address's share of new accounts the client gets no guest here (the zone holds to
    // the same share when it makes one).
    const std::string site = request.header("sec-fetch-site");
    const bool ownPage = CallerChecks::sameOrigin(request) && (site.empty() || site == "same-origin");
    if (!s && ownPage && (!options_.newAccounts || options_.newAccounts->take(request.peer, clock_() * 1000))) {
        s = newGuest();
        r.headers.emplace_back("Set-Cookie", setCookie(*s, PagePolicy::overHttps(request)));
    }
    r.contentType = "application/xml";
    r.body = s ? configFor(options_.config, std::to_string(s->uid), s->token) : configFor(options_.config, "0", "0");
    return noStore(std::move(r));
}

WebResponse WebHosting::signIn(const WebRequest& request) {
    // Only a page of this server may sign its browser in (no sign-in from another site's form).
    if (!CallerChecks::sameOrigin(request)) return WebResponse::json({{"status", "FORBIDDEN"}}, 403);
    const FormFields f = request.formFields();
    const std::string uid = f.get("user_id");
    Session s{parseInteger(uid).value_or(0), f.get("zemtoken")};
    if (s.uid == 0 || s.token.empty() || !store_.checkSession(s.uid, s.token, clock_()))
        return WebResponse::json({{"status", "FORBIDDEN"}}, 403);
    WebResponse r = WebResponse::json({{"status", "OK"}, {"user_id", uid}});
    r.headers.emplace_back("Set-Cookie", setCookie(s, PagePolicy::overHttps(request)));
    return noStore(std::move(r));
}

WebResponse WebHosting::file(const WebRequest& request) const {
    const auto found = files_.find(request.path, request.header("accept-encoding"));
    if (!found) return WebResponse::notFound();
    std::ifstream in(found->path, std::ios::binary);
    if (!in) return WebResponse::notFound();
    WebResponse r;
    r.contentType = contentType(found->type);
    r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!found->encoding.empty()) r.headers.emplace_back("Content-Encoding", found->encoding);
    r.headers.emplace_back("Vary", "Accept-Encoding");
    // By its content's name a file never changes; by its plain name a rebuilt client is picked
    // up at the next load.
    r.headers.emplace_back("Cache-Control", found->immutable ? "public, max-age=31536000, immutable" : "no-cache");
    return r;
}

WebResponse WebHosting::handle(const WebRequest& request) {
    if (request.path == "/web") {
        WebResponse r = WebResponse::text(301, "moved\n");
        r.headers.emplace_back("Location", request.query.empty() ? "/web/" : "/web/?" + request.query);
        return r;
    }
    if (request.path == "/web/session")
        return request.method == "POST" ? signIn(request) : WebResponse::text(405, "POST only\n");
    if (request.method != "GET" && request.method != "HEAD") return WebResponse::text(405, "GET only\n");
    WebResponse r = request.path == "/web/" || request.path == "/web/index.html" ? hostingPage(request)
                    : request.path == "/web/config.xml"                          ? configuration(request)
                                                                                 : file(request);
    // No reply of the page's is read as another type than it says.
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return r;
}

}  // namespace zem::server
