#include "zone/Reply.h"

#include <nlohmann/json.hpp>

namespace zem::server {

std::string Reply::frame() const {
    nlohmann::json p = nlohmann::json::array();
    p.push_back(code_);
    p.push_back("-1");
    p.push_back(std::to_string(values_.size()));
    for (const auto& v : values_) p.push_back(v);
    nlohmann::json j = {{"c", "xt"}, {"fmt", "str"}, {"p", std::move(p)}};
    // Replacement characters instead of an exception for text that is not valid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zem::server
