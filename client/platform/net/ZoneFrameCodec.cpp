/*
 * Turns login, extension and logout requests into compact JSON texts, and a server text into one
 * of the ServerFrame alternatives. The login and extension encoders fill an ordered object and
 * pass it to toText; decode parses, checks the shape and uses the "c" member to pick
 * decodeExtension, decodeLogin or a direct result. No state is kept between calls, and a refusal
 * comes back as a MalformedFrame rather than an exception.
 */
#include "net/ZoneFrameCodec.h"

#include <nlohmann/json.hpp>

namespace zem::net {

namespace {

// Keys go out in the order the protocol shows them.
using OutFrame = nlohmann::ordered_json;

// Texts from the application are not checked for UTF-8 on the way in; a stray byte becomes
// U+FFFD instead of an exception.
std::string toText(const OutFrame& frame) {
    return frame.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// For text that is valid JSON but has the wrong shape, hence close code 1002; text that doesn't
// parse gets 1007 in decode.
MalformedFrame shapeError(std::string reason) {
    return MalformedFrame{ZoneFrameCodec::closeProtocolError, std::move(reason)};
}

// A member that must be a string when present; absent gives the fallback.
bool readString(const nlohmann::json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    // Leaves out untouched, so the caller's default stands. A JSON null counts as present and is
    // refused.
    if (it == obj.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

ServerFrame decodeLogin(const nlohmann::json& obj) {
    auto ok = obj.find("ok");
    if (ok == obj.end() || !ok->is_boolean()) return shapeError("login answer without a boolean \"ok\"");
    LoginAnswer answer;
    answer.ok = ok->get<bool>();
    if (!readString(obj, "err", answer.error)) return shapeError("login answer with a non-text \"err\"");
    return answer;
}

ServerFrame decodeExtension(const nlohmann::json& obj) {
    auto fmt = obj.find("fmt");
    if (fmt == obj.end() || !fmt->is_string()) return shapeError("extension reply without a text \"fmt\"");
    auto p = obj.find("p");
    if (p == obj.end() || !p->is_array()) return shapeError("extension reply without a \"p\" array");
    ExtensionReply reply;
    reply.format = fmt->get<std::string>();
    reply.values.reserve(p->size());
    for (const auto& v : *p) {
        // One bad value refuses the whole reply: ["0", 5] gives MalformedFrame. Skipping it would
        // shift the positions of the values after it.
        if (!v.is_string()) return shapeError("extension reply with a non-text value");
        reply.values.push_back(v.get<std::string>());
    }
    return reply;
}

}  // namespace

std::string ZoneFrameCodec::encodeLogin(std::string_view zone, std::string_view user, std::string_view pass) {
    OutFrame frame;
    frame["c"] = "login";
    frame["zone"] = zone;
    frame["user"] = user;
    frame["pass"] = pass;
    return toText(frame);
}

std::string ZoneFrameCodec::encodeExtension(std::string_view extension, std::string_view cmd,
                                            const std::vector<std::string>& params) {
    OutFrame frame;
    frame["c"] = "xt";
    frame["ext"] = extension;
    frame["cmd"] = cmd;
    frame["fmt"] = "str";
    // Set before the loop so that empty params still go out as "p":[] instead of leaving the key
    // out.
    frame["p"] = OutFrame::array();
    for (const auto& param : params) frame["p"].push_back(param);
    return toText(frame);
}

std::string ZoneFrameCodec::encodeLogout() { return R"({"c":"logout"})"; }

ServerFrame ZoneFrameCodec::decode(std::string_view text) {
    // The parser rejects invalid UTF-8, trailing bytes and bad syntax without throwing.
    nlohmann::json obj = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (obj.is_discarded()) return MalformedFrame{closeInvalidPayload, "not a JSON text"};
    if (!obj.is_object()) return shapeError("frame is not a JSON object");
    auto c = obj.find("c");
    if (c == obj.end() || !c->is_string()) return shapeError("frame without a text \"c\"");
    // Refers to the string inside obj, so obj must stay alive and unchanged while command is in
    // use.
    const auto& command = c->get_ref<const std::string&>();
    if (command == "xt") return decodeExtension(obj);
    if (command == "login") return decodeLogin(obj);
    if (command == "logout") return ServerLogout{};
    // A well-formed frame with an unfamiliar "c" is not malformed; its name is passed on for the
    // caller to judge.
    return UnknownFrame{command};
}

}  // namespace zem::net
