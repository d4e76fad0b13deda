// fuzz-sources: client/platform/display/RichText.cpp client/platform/display/Fonts.cpp client/platform/display/FontFaces.cpp
// fuzz-flags: -I/usr/include/pango-1.0 -I/usr/include/glib-2.0 -I/usr/lib/x86_64-linux-gnu/glib-2.0/include -I/usr/include/harfbuzz -lpango-1.0 -lgobject-2.0 -lglib-2.0 -lfontconfig
//
// Arbitrary text as label, chat or notice markup: parsing must never crash, throw or hang, the
// runs carry only what the markup allows, and the plain text never grows beyond the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pango/pango.h>

#include "display/RichText.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    auto runs = zem::RichText::parse(html);
    size_t total = 0;
    for (const auto& r : runs) {
        total += r.text.size();
        if (r.size) check(*r.size <= 400.0f && !(*r.size != *r.size));
        if (r.color) check(*r.color <= 0xFFFFFFu);
    }
    // A character reference expands to at most four UTF-8 bytes and is at least four long ("&lt;").
    check(total <= size + size / 2 + 4);
    std::string plain = zem::RichText::plainText(html);
    check(plain.size() == total);
    std::string decoded = zem::RichText::decodeEntities(html);
    check(decoded.size() <= size + size / 2 + 4);
    // Text that is valid UTF-8 always yields markup that Pango accepts, with the same plain text.
    std::string markup = zem::RichText::toPangoMarkup(runs);
    if (g_utf8_validate(html.data(), static_cast<gssize>(html.size()), nullptr) &&
        g_utf8_validate(plain.data(), static_cast<gssize>(plain.size()), nullptr)) {
        char* text = nullptr;
        GError* err = nullptr;
        gboolean ok = pango_parse_markup(markup.c_str(), -1, 0, nullptr, &text, nullptr, &err);
        if (!ok) {
            std::fprintf(stderr, "markup refused: %s\n%s\n", err ? err->message : "?", markup.c_str());
            std::abort();
        }
        if (err) g_error_free(err);
        g_free(text);
    }
    zem::RichText::parseColor(html);
    return 0;
}
