#pragma once
#include <string>
#include <utility>
#include <vector>

// Posts a report to the report endpoint: the fields go into the query, each value
// percent-encoded; the body is the screenshot PNG (or nothing). Fire and forget: the reply and
// any transfer error are ignored.
class ReportSender {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The address for these fields (uid, room, message, game, then any others).
    static std::string address(const Fields& fields);
    static void send(const Fields& fields, std::string pngBody = "");
    // uid, room, message and game of a report with this message.
    static Fields baseFields(const std::string& message);
};
