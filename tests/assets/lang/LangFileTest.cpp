// Checks assets/lang.xml against assets/lang_keys.tsv: every language holds every key, English
// shows the fixed texts word for word, translations keep placeholders and line breaks, and the
// file loads with the bare "&" its values carry.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points into the source tree, not the build output, and ends with a slash so that file names can
// be appended directly.
const std::string kAssets = std::string(ZEM_SOURCE_DIR) + "/assets/";

// One line of the key list: tab-separated columns, of which the last two may be absent.
struct KeyRow {
    std::string key;
    std::string english;                    // fixed English text, empty when free
    std::vector<std::string> placeholders;  // what callers replace
};

// Binary mode keeps the bytes as they are in the file, which the raw search for the ampersand
// needs. A file that cannot be opened gives an empty string; for the key list this shows up in the
// check for more than 400 keys.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty fields in the middle are kept and one at the very end is dropped: "a", tab, tab, "b" gives
// three fields, but "a", tab gives one.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

std::vector<KeyRow> readKeyList() {
    std::vector<KeyRow> rows;
    std::istringstream in(readFile(kAssets + "lang_keys.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = split(line, '\t');
        KeyRow r;
        // The first column exists because empty lines were skipped above. The others need the size
        // checks, as split leaves out a trailing empty column.
        r.key = cols[0];
        if (cols.size() > 1) r.english = cols[1];
        if (cols.size() > 2)
            for (auto& p : split(cols[2], ' '))
                if (!p.empty()) r.placeholders.push_back(p);
        rows.push_back(r);
    }
    return rows;
}

// Tokens a translation must keep: "[%d]", "[BR]" and "%word" placeholders, sorted.
std::vector<std::string> tokens(const std::string& text) {
    // A word placeholder takes all the lower-case letters that follow, so "(%lvl)" yields "%lvl".
    // A percent sign before a space or a digit is plain text.
    static const std::regex re(R"(\[%d\]|\[BR\]|%[a-z]+)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    // Sorting lets a translation put its placeholders in another order and still match the English
    // one; how often each occurs still counts.
    std::sort(out.begin(), out.end());
    return out;
}

// Makes one string of the tokens, so that a failed comparison prints two short lines.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

// Parses the file once and shares it between the tests. Nodes are handles into doc, so they are
// valid only until TearDownTestSuite deletes it.
struct LangFile : ::testing::Test {
    static void SetUpTestSuite() {
        keys = new std::vector<KeyRow>(readKeyList());
        doc = new pugi::xml_document;
        // The default options leave out the XML declaration; the extra flag keeps it, so that the
        // first test can read the encoding. The result is stored and not checked here, since each
        // test asserts it before using the tree.
        result = new pugi::xml_parse_result(
            doc->load_file((kAssets + "lang.xml").c_str(), pugi::parse_default | pugi::parse_declaration));
    }
    static void TearDownTestSuite() {
        delete keys;
        delete doc;
        delete result;
    }
    // Keeps the order of the file, which matters because languages are identified by position in
    // the LANGUAGE keys.
    static std::vector<pugi::xml_node> languages() {
        std::vector<pugi::xml_node> out;
        for (auto n : doc->child("Language").children())
            if (n.type() == pugi::node_element) out.push_back(n);
        return out;
    }
    // A map holds one value per key, so a repeated key keeps its last value and goes unnoticed
    // here. A key without the attribute gets an empty text.
    static std::map<std::string, std::string> values(pugi::xml_node lang) {
        std::map<std::string, std::string> m;
        for (auto n : lang.children())
            if (n.type() == pugi::node_element) m[n.name()] = n.attribute("value").as_string();
        return m;
    }
    static inline std::vector<KeyRow>* keys = nullptr;
    static inline pugi::xml_document* doc = nullptr;
    static inline pugi::xml_parse_result* result = nullptr;
};

TEST_F(LangFile, LoadsAsUtf8DocumentWithEveryLanguage) {
    ASSERT_TRUE(*result) << result->description() << " at offset " << result->offset;
    auto decl = doc->first_child();
    ASSERT_EQ(decl.type(), pugi::node_declaration);
    EXPECT_STREQ(decl.attribute("encoding").as_string(), "UTF-8");
    ASSERT_TRUE(doc->child("Language"));
    std::vector<std::string> codes;
    for (auto l : languages()) codes.push_back(l.name());
    // English first: the settings list and a missing key fall back on its position.
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 3), (std::vector<std::string>{"En", "Fr", "Es"}));
    // A set drops repeats, so its size falls below that of the list when a code occurs twice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size()) << "a language twice";
    // Thirty languages at least, among them these.
    EXPECT_GE(codes.size(), 30u);
    for (const char* c : {"Ar", "Bg", "Ca", "Cs", "Da",   "De",   "El", "Fi", "Gd", "Gl", "Hi", "Hu", "It", "Ja", "Ko",
                          "Lt", "Nb", "Nl", "Pl", "PtBR", "PtPT", "Ru", "Sk", "Sv", "Ta", "Tr", "Uk", "Vi", "Zh"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << c;
    EXPECT_GT(keys->size(), 400u);
}

TEST_F(LangFile, BareAmpersandIsWrittenRawAndReadAsALiteral) {
    // The values carry "&" that starts no entity; the file keeps it bare, as the game's files do.
    const std::string raw = readFile(kAssets + "lang.xml");
    // The raw bytes are searched because the parsed value cannot tell the two spellings apart: an
    // escaped ampersand would read the same.
    EXPECT_NE(raw.find("value=\"BUY CHIPS[BR]& ZEM\""), std::string::npos);
    ASSERT_TRUE(*result);
    EXPECT_EQ(values(doc->child("Language").child("En"))["BUY_CHIPS"], "BUY CHIPS[BR]& ZEM");
    for (auto l : languages()) {
        SCOPED_TRACE(l.name());
        EXPECT_NE(values(l)["BUY_CHIPS"].find("& ZEM"), std::string::npos);
    }
}

// Walks the nodes themselves and not values(), whose map would hide a key written twice. The inner
// loop finds repeated and unlisted keys, and the last one finds listed keys that a language lacks.
TEST_F(LangFile, EveryLanguageHoldsExactlyTheListedKeysOnce) {
    ASSERT_TRUE(*result);
    std::set<std::string> listed;
    for (auto& k : *keys) EXPECT_TRUE(listed.insert(k.key).second) << "listed twice: " << k.key;
    for (auto l : languages()) {
        SCOPED_TRACE(l.name());
        std::set<std::string> seen;
        for (auto n : l.children()) {
            if (n.type() != pugi::node_element) continue;
            EXPECT_TRUE(seen.insert(n.name()).second) << "key twice: " << n.name();
            EXPECT_TRUE(listed.count(n.name())) << "key not in the list: " << n.name();
            EXPECT_TRUE(n.attribute("value")) << "no value: " << n.name();
        }
        for (auto& k : listed) EXPECT_TRUE(seen.count(k)) << "missing: " << k;
    }
}

TEST_F(LangFile, EnglishShowsTheFixedTextsAndEveryPlaceholder) {
    ASSERT_TRUE(*result);
    auto en = values(doc->child("Language").child("En"));
    for (auto& k : *keys) {
        SCOPED_TRACE(k.key);
        // Indexing the map adds an empty text for an absent key, so this check covers both an
        // absent key and an empty value.
        EXPECT_FALSE(en[k.key].empty());
        if (!k.english.empty()) {
            EXPECT_EQ(en[k.key], k.english);
        }
        for (auto& p : k.placeholders) {
            // Callers replace the first occurrence only, so each placeholder appears exactly once.
            auto tk = tokens(en[k.key]);
            // A text may break its line more than once, so here one or more will do. Whole tokens
            // are counted, not substrings, so a longer word that starts the same is not taken for
            // the placeholder.
            if (p == "[BR]") {
                EXPECT_GE(std::count(tk.begin(), tk.end(), p), 1) << p;
            } else {
                EXPECT_EQ(std::count(tk.begin(), tk.end(), p), 1) << p;
            }
        }
    }
}

TEST_F(LangFile, TranslationsKeepPlaceholdersLineBreaksAndText) {
    ASSERT_TRUE(*result);
    auto en = values(doc->child("Language").child("En"));
    for (auto l : languages()) {
        auto tr = values(l);
        for (auto& k : *keys) {
            SCOPED_TRACE(std::string(l.name()) + " " + k.key);
            // English is the reference, so a placeholder lost, added or misspelled in a
            // translation shows up as a different token list.
            EXPECT_EQ(join(tokens(tr[k.key])), join(tokens(en[k.key])));
            if (!en[k.key].empty()) {
                EXPECT_FALSE(tr[k.key].empty());
            }
        }
    }
}

TEST_F(LangFile, EachLanguageNamesEveryLanguageByPosition) {
    ASSERT_TRUE(*result);
    auto langs = languages();
    for (auto l : langs) {
        SCOPED_TRACE(l.name());
        auto tr = values(l);
        // Names count from 1: with 30 languages the keys run from LANGUAGE1 to LANGUAGE30, and
        // LANGUAGE31 must not exist. Indexing may add empty entries for the numbers tried here,
        // but not for the one past the end, so the count below still tells what the file holds.
        for (size_t n = 1; n <= langs.size(); ++n) EXPECT_FALSE(tr["LANGUAGE" + std::to_string(n)].empty()) << n;
        // The settings list stops at the first missing name; nothing past the last language.
        EXPECT_FALSE(tr.count("LANGUAGE" + std::to_string(langs.size() + 1)));
    }
}

}  // namespace
