#pragma once
#include <optional>
#include <string>
#include <vector>

// The interstitial-ad service: an empty shell whose only state is the display frequencies,
// which the account service's replies can override.
class AdMobCore {
public:
    static bool IS_TEST;
    static std::vector<std::string> FREQ;
    static std::vector<std::string> ANDROID_IDS, IOS_IDS, ACTIONS;

    static void start() {}
    static void init(const std::vector<std::string>&, const std::vector<std::string>&, const std::vector<std::string>&,
                     const std::vector<std::string>&) {}
    static void loadInterstitial(const std::string&) {}
    // Element i of the comma-separated text replaces element i of FREQ; nothing given, nothing changes.
    static void overrideFreq(const std::optional<std::string>& freq);
    static void reset();
};
