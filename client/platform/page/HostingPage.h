#pragma once
#include <optional>
#include <string>

#include "http/HttpRequest.h"

namespace zem {

// The web page that hosts the client on the "web" target: its parameters and its four hooks.
// Where no page hosts the client the hooks do nothing; a hook that fails is ignored.
class HostingPage {
public:
    explicit HostingPage(FieldList parameters = {}) : parameters_(std::move(parameters)) {}
    virtual ~HostingPage() = default;

    // The page's parameters in the order given.
    const FieldList& parameters() const { return parameters_; }
    std::optional<std::string> parameter(const std::string& name) const;
    // True when a page hosts the client.
    virtual bool available() const = 0;

    virtual void buy(const std::string& uid, int offerId) = 0;
    virtual void dailyBonus(const std::string& uid) = 0;
    virtual void shareAchievement(const std::string& uid, const std::string& title, const std::string& code) = 0;
    virtual void levelUp(const std::string& uid, int level) = 0;

    // Reads one "--page KEY=VALUE" value; nullopt when it has no '=' or no key.
    static std::optional<std::pair<std::string, std::string>> parseOption(const std::string& keyValue);

protected:
    FieldList parameters_;
};

}  // namespace zem
