/*
 * Checks the exact JSON text ZoneFrameCodec writes for the client's frames and how it sorts
 * incoming text into frame kinds. The encoding tests compare whole strings, so key order and the
 * absence of spaces count as much as the values. The decoding test runs a table: each input goes
 * through decode, flatten turns the resulting variant into a plain Expect, and the fields are
 * compared one by one. Malformed rows carry a close code: 1007 when the text does not parse as a
 * single JSON value, 1002 when it parses but has the wrong shape.
 */
#include "net/ZoneFrameCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zem::net {
namespace {

TEST(ZoneFrameCodec, EncodesRequestFramesWithTheirKeysInProtocolOrder) {
    EXPECT_EQ(ZoneFrameCodec::encodeLogin("appZem", "unused", "17%abc%0%kessmarlow%4"),
              R"({"c":"login","zone":"appZem","user":"unused","pass":"17%abc%0%kessmarlow%4"})");
    EXPECT_EQ(ZoneFrameCodec::encodeExtension("kessmarlow", "R015", {"3"}),
              R"({"c":"xt","ext":"kessmarlow","cmd":"R015","fmt":"str","p":["3"]})");
    // With no parameters the frame still carries "p" as an empty array; the key is not left out.
    EXPECT_EQ(ZoneFrameCodec::encodeExtension("kessmarlow", "RX01", {}),
              R"({"c":"xt","ext":"kessmarlow","cmd":"RX01","fmt":"str","p":[]})");
    EXPECT_EQ(ZoneFrameCodec::encodeLogout(), R"({"c":"logout"})");
}

TEST(ZoneFrameCodec, EncodedTextsSurviveQuotingAndBadBytes) {
    // Chat text can hold anything the player typed; none of it may break the frame.
    std::string frame = ZoneFrameCodec::encodeExtension("kessmarlow", "R007",
                                                        {"say \"hi\"\\", "tab\tnew\nline", "\xC3\xA9", "bad\xFF"});
    // Quote, backslash, tab and newline come out as JSON escapes, while the valid pair C3 A9 stays
    // raw UTF-8. A lone FF can't occur in UTF-8, so it is replaced by EF BF BD (U+FFFD) and the
    // rest of the text is kept.
    EXPECT_EQ(frame,
              "{\"c\":\"xt\",\"ext\":\"kessmarlow\",\"cmd\":\"R007\",\"fmt\":\"str\",\"p\":"
              "[\"say \\\"hi\\\"\\\\\",\"tab\\tnew\\nline\",\"\xC3\xA9\",\"bad\xEF\xBF\xBD\"]}");
}

// What a decoded frame should be, flattened for a table.
struct Expect {
    // The table and flatten fill this struct by position, so moving or inserting a field shifts
    // every row.
    enum Kind { Login, Reply, Logout, Unknown, Malformed } kind;
    bool ok = false;   // login
    std::string text;  // login error, reply format or unknown command
    std::vector<std::string> values;
    int closeCode = 0;  // malformed
};

struct DecodeCase {
    const char* name;
    std::string input;
    Expect expect;
};

// The last line takes whatever is left as MalformedFrame; std::get throws on any other
// alternative, so a new frame kind can't pass as malformed.
Expect flatten(const ServerFrame& frame) {
    if (auto* f = std::get_if<LoginAnswer>(&frame)) return {Expect::Login, f->ok, f->error, {}, 0};
    if (auto* f = std::get_if<ExtensionReply>(&frame)) return {Expect::Reply, false, f->format, f->values, 0};
    if (std::holds_alternative<ServerLogout>(frame)) return {Expect::Logout, false, "", {}, 0};
    if (auto* f = std::get_if<UnknownFrame>(&frame)) return {Expect::Unknown, false, f->command, {}, 0};
    return {Expect::Malformed, false, "", {}, std::get<MalformedFrame>(frame).closeCode};
}

TEST(ZoneFrameCodec, DecodesServerFrames) {
    using E = Expect;
    // Fields a kind does not use stay false, empty or 0, because the loop compares all of them.
    // The nul row gives its length, 3, since a plain literal would end at the nul. The deep
    // nesting rows require decode to survive the depth: unclosed brackets fail to parse (1007),
    // closed ones are valid JSON but not an object (1002).
    const std::vector<DecodeCase> cases = {
        {"login accepted", R"({"c":"login","ok":true})", {E::Login, true, "", {}, 0}},
        {"login refused", R"({"c":"login","ok":false,"err":"EC03"})", {E::Login, false, "EC03", {}, 0}},
        {"login without ok", R"({"c":"login"})", {E::Malformed, false, "", {}, 1002}},
        {"login ok as text", R"({"c":"login","ok":"true"})", {E::Malformed, false, "", {}, 1002}},
        {"login err not text", R"({"c":"login","ok":false,"err":3})", {E::Malformed, false, "", {}, 1002}},
        {"reply",
         R"({"c":"xt","fmt":"str","p":["M005","-1","2","a","b"]})",
         {E::Reply, false, "str", {"M005", "-1", "2", "a", "b"}, 0}},
        {"reply without values", R"({"c":"xt","fmt":"str","p":[]})", {E::Reply, false, "str", {}, 0}},
        {"reply in another format", R"({"c":"xt","fmt":"json","p":["x"]})", {E::Reply, false, "json", {"x"}, 0}},
        {"reply escapes and nul",
         R"({"c":"xt","fmt":"str","p":["\u00e9\"\\","a\u0000b",""]})",
         {E::Reply, false, "str", {"\xC3\xA9\"\\", std::string("a\0b", 3), ""}, 0}},
        {"reply keys in any order, extra keys",
         R"({"p":["M000"],"x":{"y":[1]},"fmt":"str","c":"xt"})",
         {E::Reply, false, "str", {"M000"}, 0}},
        {"reply without fmt", R"({"c":"xt","p":["a"]})", {E::Malformed, false, "", {}, 1002}},
        {"reply with a number", R"({"c":"xt","fmt":"str","p":["a",1]})", {E::Malformed, false, "", {}, 1002}},
        {"reply with null", R"({"c":"xt","fmt":"str","p":[null]})", {E::Malformed, false, "", {}, 1002}},
        {"reply p not an array", R"({"c":"xt","fmt":"str","p":"a"})", {E::Malformed, false, "", {}, 1002}},
        {"reply without p", R"({"c":"xt","fmt":"str"})", {E::Malformed, false, "", {}, 1002}},
        {"logout", R"({"c":"logout"})", {E::Logout, false, "", {}, 0}},
        {"unknown command", R"({"c":"hello","v":1})", {E::Unknown, false, "hello", {}, 0}},
        {"array", R"(["xt"])", {E::Malformed, false, "", {}, 1002}},
        {"bare string", R"("login")", {E::Malformed, false, "", {}, 1002}},
        {"empty object", "{}", {E::Malformed, false, "", {}, 1002}},
        {"command not text", R"({"c":1})", {E::Malformed, false, "", {}, 1002}},
        {"empty text", "", {E::Malformed, false, "", {}, 1007}},
        {"cut short", R"({"c":"xt","fmt":"str","p":["a")", {E::Malformed, false, "", {}, 1007}},
        {"trailing bytes", R"({"c":"logout"}x)", {E::Malformed, false, "", {}, 1007}},
        {"two values", R"({"c":"logout"}{"c":"logout"})", {E::Malformed, false, "", {}, 1007}},
        {"invalid UTF-8", "{\"c\":\"xt\",\"fmt\":\"str\",\"p\":[\"\xFF\"]}", {E::Malformed, false, "", {}, 1007}},
        {"deep nesting", std::string(200000, '['), {E::Malformed, false, "", {}, 1007}},
        {"deep nesting closed",
         std::string(100000, '[') + std::string(100000, ']'),
         {E::Malformed, false, "", {}, 1002}},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output; the EXPECT checks let the remaining rows run.
        SCOPED_TRACE(c.name);
        Expect got = flatten(ZoneFrameCodec::decode(c.input));
        EXPECT_EQ(got.kind, c.expect.kind);
        EXPECT_EQ(got.ok, c.expect.ok);
        EXPECT_EQ(got.text, c.expect.text);
        EXPECT_EQ(got.values, c.expect.values);
        EXPECT_EQ(got.closeCode, c.expect.closeCode);
    }
}

}  // namespace
}  // namespace zem::net
