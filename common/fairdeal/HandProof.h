#pragma once
// A hand with its seeds as a JSON document: what the client exports and tools/verify-hand reads.
#include "fairdeal/HandCheck.h"

#include <optional>
#include <string>
#include <string_view>

namespace zem::fair {

struct HandProof {
    SeenHand seen;
    Reveal reveal;
};

std::string proofToJson(const HandProof& proof);
// nullopt with the reason in `error` when the text is not such a document.
std::optional<HandProof> proofFromJson(std::string_view text, std::string& error);

}  // namespace zem::fair
