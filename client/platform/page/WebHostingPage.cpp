// The JavaScript in this file's EM_JS/EM_ASM blocks is not C++ (clang-format would split its
// !== and === operators), so the file keeps its hand layout.
// clang-format off
#include "page/WebHostingPage.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace zem {

namespace {
// Text from outside (names, language texts) may carry broken UTF-8: replaced, never refused.
std::string argumentsText(const nlohmann::json& list) {
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

WebHostingPage::WebHostingPage(FieldList parameters, Log log)
    : HostingPage(std::move(parameters)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

bool WebHostingPage::available() const {
    return EM_ASM_INT({ return typeof window.zemPage === 'object' && window.zemPage !== null ? 1 : 0; }) != 0;
}

bool WebHostingPage::call(const char* hook, const std::string& jsonArguments) {
    // The arguments travel as JSON text, so no value of theirs is ever read as script.
    const int status = EM_ASM_INT(
        {
            var page = window.zemPage;
            var name = UTF8ToString($0);
            if (typeof page !== 'object' || page === null || typeof page[name] !== 'function') return 0;
            try {
                var result = page[name].apply(page, JSON.parse(UTF8ToString($1)));
                // A hook that answers with a promise may still fail later: that is only logged.
                if (result && typeof result.catch === 'function')
                    result.catch(function(e) { console.warn('[page] hook ' + name + ' failed: ' + e); });
                return 1;
            } catch (e) {
                console.warn('[page] hook ' + name + ' failed: ' + e);
                return 2;
            }
        },
        hook, jsonArguments.c_str());
    if (status == 0) log_(std::string("[page] no hook ") + hook + " on this page");
    return status == 1;
}

void WebHostingPage::buy(const std::string& uid, int offerId) { call("buy", argumentsText(nlohmann::json::array({uid, offerId}))); }

void WebHostingPage::dailyBonus(const std::string& uid) { call("dailyBonus", argumentsText(nlohmann::json::array({uid}))); }

void WebHostingPage::shareAchievement(const std::string& uid, const std::string& title, const std::string& code) {
    call("shareAchievement", argumentsText(nlohmann::json::array({uid, title, code})));
}

void WebHostingPage::levelUp(const std::string& uid, int level) {
    call("levelUp", argumentsText(nlohmann::json::array({uid, level})));
}

}  // namespace zem
