#pragma once
#include <string>
#include <vector>

#include "BuildSettings.h"

// Configuration values that the account, analytics and store services read. Core fills them
// from the configuration document; those services take them from here.
struct ServiceConfig {
    // Account service.
    static inline std::string FACEBOOK_APP_ID;
    static inline std::vector<std::string> FACEBOOK_extendedPermissions;
    static inline std::string SERVER_SOCIAL_PATH;
    // Set when the hosting page hands over the configuration address.
    static inline bool loginWithFacebook = false;
    // Analytics: the property id and whether anything is sent.
    static inline std::string UA;
    static inline bool canSend = false;
    // Store: where purchases are verified, and the key their signatures are checked with.
    static inline std::string SERVER_VERIFICATION_LINK;
    static inline std::string PUBLIC_KEY = BuildSettings::STORE_PUBLIC_KEY;

    static void reset() {
        FACEBOOK_APP_ID.clear();
        FACEBOOK_extendedPermissions.clear();
        SERVER_SOCIAL_PATH.clear();
        loginWithFacebook = false;
        UA.clear();
        canSend = false;
        SERVER_VERIFICATION_LINK.clear();
        PUBLIC_KEY = BuildSettings::STORE_PUBLIC_KEY;
    }
};
