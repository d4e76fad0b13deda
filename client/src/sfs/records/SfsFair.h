#pragma once
#include <string>

// The check of one hand's deal against the seeds the server revealed after it.
struct SfsIngameFairCheck {
    bool verified = false;
    std::string reason;  // what did not match (for the log); empty when verified
    int cards = 0;       // cards seen and checked
    std::string proof;   // the hand with its seeds as JSON, for the history and tools/verify-hand
};
