#pragma once
// Plain HTTP to a server on a loopback port, each exchange with a deadline.
#include <chrono>
#include <string>

namespace zemtest {

struct HttpReply {
    int status = 0;  // 0: no answer
    std::string body;
};

HttpReply httpGet(int port, const std::string& target);
// A form post (application/x-www-form-urlencoded).
HttpReply httpPost(int port, const std::string& target, const std::string& form);
// The bytes as they are, and all the server answers until it closes or the limit passes.
std::string rawHttp(int port, const std::string& bytes, std::chrono::milliseconds limit = std::chrono::seconds(2));

}  // namespace zemtest
