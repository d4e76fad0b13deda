/*
 * Keeps the ad settings in shared static lists and lets a comma-separated text replace the front
 * of FREQ.
 */
#include "android_ios/AdMobCore.h"

bool AdMobCore::IS_TEST = true;
std::vector<std::string> AdMobCore::FREQ;
std::vector<std::string> AdMobCore::ANDROID_IDS;
std::vector<std::string> AdMobCore::IOS_IDS;
std::vector<std::string> AdMobCore::ACTIONS;

void AdMobCore::reset() {
    IS_TEST = true;
    FREQ.clear();
    ANDROID_IDS.clear();
    IOS_IDS.clear();
    ACTIONS.clear();
}

void AdMobCore::overrideFreq(const std::optional<std::string>& freq) {
    if (!freq) return;
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t comma = freq->find(',', from);
        parts.push_back(freq->substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // FREQ grows when needed but never shrinks, so entries past the given ones survive: "5,6" over
    // {1, 2, 3} leaves {5, 6, 3}.
    if (FREQ.size() < parts.size()) FREQ.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) FREQ[i] = parts[i];
}
