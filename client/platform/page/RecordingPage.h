/*
 * Keeps hook calls as text lines in call order, without sending anything. The hooks format their
 * arguments and hand the line to note, which drops it when the page was constructed as absent.
 */
#pragma once
#include <vector>

#include "page/HostingPage.h"

namespace zem {

// The test page: writes down each hook call as "hook arg1 arg2 ...".
class RecordingPage final : public HostingPage {
public:
    explicit RecordingPage(FieldList parameters = {}, bool present = true)
        : HostingPage(std::move(parameters)), present_(present) {}
    bool available() const override { return present_; }
    void buy(const std::string& uid, int offerId) override { note("buy " + uid + " " + std::to_string(offerId)); }
    void dailyBonus(const std::string& uid) override { note("daily_bonus " + uid); }
    void shareAchievement(const std::string& uid, const std::string& title, const std::string& code) override {
        // Arguments are joined without quoting: uid "7", title "Big Win" and code "w1" give
        // "achievement 7 Big Win w1".
        note("achievement " + uid + " " + title + " " + code);
    }
    void levelUp(const std::string& uid, int level) override { note("level_up " + uid + " " + std::to_string(level)); }

    std::vector<std::string> calls;

private:
    void note(std::string s) {
        if (present_) calls.push_back(std::move(s));
    }
    bool present_;
};

}  // namespace zem
