#pragma once
// Values fixed when the client is built (CMake cache settings ZEM_CONFIG_BASE_URL,
// ZEM_CRASH_APP_KEY, ZEM_CRASH_SECRET_KEY, ZEM_STORE_PUBLIC_KEY, ZEM_MAKER_CREDIT, ZEM_MAKER_URL
// and ZEM_TARGET), handed to the compiler as definitions of the zem_app library.

#ifndef ZEM_BUILD_CONFIG_BASE_URL
#define ZEM_BUILD_CONFIG_BASE_URL "http://127.0.0.1:8080/cfg/"
#endif
#ifndef ZEM_BUILD_CRASH_APP_KEY
#define ZEM_BUILD_CRASH_APP_KEY "00000000000000000000000000000000"
#endif
#ifndef ZEM_BUILD_CRASH_SECRET_KEY
#define ZEM_BUILD_CRASH_SECRET_KEY "00000000000000000000000000000000"
#endif
#ifndef ZEM_BUILD_STORE_PUBLIC_KEY
#define ZEM_BUILD_STORE_PUBLIC_KEY ""
#endif
#ifndef ZEM_BUILD_MAKER_CREDIT
#define ZEM_BUILD_MAKER_CREDIT "Zem Poker"
#endif
#ifndef ZEM_BUILD_MAKER_URL
#define ZEM_BUILD_MAKER_URL "https://zempoker.example.org/"
#endif
#ifndef ZEM_BUILD_TARGET
#define ZEM_BUILD_TARGET "android"
#endif

struct BuildSettings {
    // The configuration server; ends in "/cfg/". The target and its suffix follow it.
    static constexpr const char* CONFIG_BASE_URL = ZEM_BUILD_CONFIG_BASE_URL;
    // The crash reporter's two keys, 32 hexadecimal digits each.
    static constexpr const char* CRASH_APP_KEY = ZEM_BUILD_CRASH_APP_KEY;
    static constexpr const char* CRASH_SECRET_KEY = ZEM_BUILD_CRASH_SECRET_KEY;
    // The store's public key (Base64 of the DER key) used when the configuration has none.
    static constexpr const char* STORE_PUBLIC_KEY = ZEM_BUILD_STORE_PUBLIC_KEY;
    // The credit entry of the web target's context menu and the address it opens.
    static constexpr const char* MAKER_CREDIT = ZEM_BUILD_MAKER_CREDIT;
    static constexpr const char* MAKER_URL = ZEM_BUILD_MAKER_URL;
    // "android", "ios" or "web".
    static constexpr const char* TARGET = ZEM_BUILD_TARGET;
};
