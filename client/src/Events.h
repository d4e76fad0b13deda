#pragma once
#include <any>
#include <string>

#include "events/Event.h"

// A general application event: a type and a result. The account service's twin class has a
// handler for it; nothing dispatches one yet.
class Events : public zem::Event {
public:
    explicit Events(std::string type, std::any result = {}) : zem::Event(std::move(type)), result(std::move(result)) {}

    // The event as an Events, or nullptr.
    static const Events* from(const zem::Event& e) { return dynamic_cast<const Events*>(&e); }

    std::any result;
};
