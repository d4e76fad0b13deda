#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zem::server {

// URL-encoded fields (a query string or a form body), in the order they came.
class FormFields {
public:
    static FormFields parse(std::string_view text);
    // Percent-decoding with "+" read as a blank.
    static std::string decode(std::string_view text);
    // Percent-encoding of everything but unreserved characters.
    static std::string encode(std::string_view text);

    bool has(const std::string& name) const;
    // The first value of the field, or the empty text.
    std::string get(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& all() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace zem::server
