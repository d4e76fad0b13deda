// The JavaScript in this file's EM_JS block is not C++ (clang-format would split its operators),
// so the file keeps its hand layout.
// clang-format off
#include "storage/FileOffer.h"

#include <emscripten.h>

namespace {

// A download of the text under the name, through a link the page clicks at once.
EM_JS(int, zem_offer_download, (const char* name, const char* text, int size), {
    try {
        var bytes = HEAPU8.slice(text, text + size);
        var blob = new Blob([bytes], {type: "text/plain;charset=utf-8"});
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        setTimeout(function() { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace zem {

std::string FileOffer::offer(const std::string&, const std::string& name, const std::string& text) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    return zem_offer_download(name.c_str(), text.data(), static_cast<int>(text.size())) ? name : std::string();
}

}  // namespace zem
