#pragma once
#include "handhistory/HandRecord.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zem::handhistory {

// The versioned JSON form of a hand record (documented in server/README.md).
namespace HandRecordJson {

nlohmann::json write(const HandRecord& record);
// A record read back; nullopt, with the reason in `error`, when the value is not a record this
// version reads: a newer version, a missing or mistyped field, or values that cannot belong to
// one hand (unknown seats, repeated cards, negative chips).
std::optional<HandRecord> read(const nlohmann::json& value, std::string* error = nullptr);
// The same from text (a file, a reply body).
std::optional<HandRecord> parse(const std::string& text, std::string* error = nullptr);
// Why the record cannot be one hand, or empty when it can.
std::string problem(const HandRecord& record);

}  // namespace HandRecordJson

}  // namespace zem::handhistory
