#pragma once
#include <any>
#include <memory>
#include <string>

#include "events/Event.h"

// The framework's events, dispatched on the runtime's stage: a name and a result.
class QEvents : public zem::Event {
public:
    static constexpr const char* RESET = "RESET";
    static constexpr const char* ON_RESOURCES_LOADED = "ON_RESOURCES_LOADED";
    static constexpr const char* ON_RESOURCES_LOADED2 = "ON_RESOURCES_LOADED2";
    static constexpr const char* ON_POPUP_SHOW = "ON_POPU_SHOW";
    static constexpr const char* ON_POPUP_CLOSE = "ON_POPU_CLOSE";
    static constexpr const char* ON_SELECTED = "ON_SELECTED";

    explicit QEvents(std::string type, std::any result = {}) : zem::Event(std::move(type)), result(std::move(result)) {}

    // The event as a QEvents, or nullptr.
    static const QEvents* from(const zem::Event& e) { return dynamic_cast<const QEvents*>(&e); }
    // The result as T, or nullptr when it holds something else.
    template <class T>
    const T* resultAs() const {
        return std::any_cast<T>(&result);
    }

    std::any result;
};

// The result of the loading events.
struct QLoadProgress {
    double ratio = 0;
};
