/*
 * Splits page options into key and value and finds parameters by name; the first of duplicate
 * names wins.
 */
#include "page/HostingPage.h"

namespace zem {

std::optional<std::string> HostingPage::parameter(const std::string& name) const {
    for (const auto& [k, v] : parameters_)
        if (k == name) return v;
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> HostingPage::parseOption(const std::string& keyValue) {
    // "a=b=c" gives "a" and "b=c"; "a=" gives an empty value.
    size_t eq = keyValue.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::make_pair(keyValue.substr(0, eq), keyValue.substr(eq + 1));
}

}  // namespace zem
