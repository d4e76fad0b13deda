#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zem::server {

// One extension reply: a four-character code and its ordered text values.
class Reply {
public:
    explicit Reply(std::string code) : code_(std::move(code)) {}

    Reply& text(std::string_view v) {
        values_.emplace_back(v);
        return *this;
    }
    Reply& num(int64_t v) {
        values_.push_back(std::to_string(v));
        return *this;
    }
    Reply& flag(bool v) {
        values_.emplace_back(v ? "true" : "false");
        return *this;
    }
    Reply& skip() { return text(""); }

    const std::string& code() const { return code_; }
    const std::vector<std::string>& values() const { return values_; }
    // The zone frame carrying this reply: {"c":"xt","fmt":"str","p":[code,"-1",N,values...]}.
    std::string frame() const;

private:
    std::string code_;
    std::vector<std::string> values_;
};

}  // namespace zem::server
