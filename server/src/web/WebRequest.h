#pragma once
#include "web/FormFields.h"

#include <cctype>
#include <map>
#include <string>

namespace zem::server {

// One HTTP request as the web services see it, without sockets.
struct WebRequest {
    std::string method = "GET";                  // "GET", "POST", ...
    std::string path;                            // without the query
    std::string query;                           // the raw text after "?"
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string peer;  // the caller's address

    std::string header(std::string name) const {
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
    FormFields queryFields() const { return FormFields::parse(query); }
    // The URL-encoded body of a form post.
    FormFields formFields() const { return FormFields::parse(body); }
};

}  // namespace zem::server
