#pragma once
#include <string>
#include <string_view>

#include "http/HttpRequest.h"

namespace zem {

// Percent-encoding of URL parts and form bodies (application/x-www-form-urlencoded).
class UrlEncoding {
public:
    // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX.
    static std::string encode(std::string_view s);
    // %XX back to bytes, '+' to a space; a broken escape is kept as it stands.
    static std::string decode(std::string_view s);
    // "a=1&b=2" in the order given.
    static std::string encodeFields(const FieldList& fields);
    // Splits "a=1&b=2" into pairs, in order; empty parts are skipped.
    static FieldList decodeFields(std::string_view s);
    // url with the fields appended as its query ('?' or '&' as needed).
    static std::string appendQuery(const std::string& url, const FieldList& fields);
};

}  // namespace zem
