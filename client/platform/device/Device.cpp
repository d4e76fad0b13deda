#include "device/Device.h"

#include <cctype>

namespace zem {

bool Device::isWebAddress(const std::string& url) {
    auto lower = [](std::string s) {
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string head = lower(url.substr(0, 8));
    bool scheme = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    if (!scheme) return false;
    size_t hostAt = head[4] == 's' ? 8 : 7;
    if (url.size() <= hostAt) return false;
    // No control characters or spaces anywhere: such a text is no address.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

}  // namespace zem
