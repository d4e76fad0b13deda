#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "events/Event.h"

namespace zem {

namespace detail {
struct ListenerTable;
}

// Move-only listener registration; removes the listener when destroyed. Safe to outlive the
// dispatcher.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset();
    bool active() const;

private:
    friend class EventDispatcher;
    Subscription(std::weak_ptr<detail::ListenerTable> t, std::string type, uint64_t id)
        : table_(std::move(t)), type_(std::move(type)), id_(id) {}
    std::weak_ptr<detail::ListenerTable> table_;
    std::string type_;
    uint64_t id_ = 0;
};

// A bag of subscriptions kept by a scene or popup and cleared when it goes away.
class SubscriptionBag {
public:
    void add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        add(std::move(s));
        return *this;
    }
    void clear() { subs_.clear(); }
    size_t size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

using Listener = std::function<void(Event&)>;

// Dispatches events by string type. Listeners added during a dispatch first hear the next
// one; listeners removed during a dispatch are not called again, even later in that dispatch.
// Bubbling events go on to bubbleParent() (the display tree's parent) unless stopped.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    [[nodiscard]] Subscription addEventListener(const std::string& type, Listener fn);
    // A listener tied to an owner it does not keep alive: it hears the events while the owner
    // lives and is skipped once the owner is gone, so a destroyed screen is never called.
    template <class Owner, class Handler>
    [[nodiscard]] Subscription addEventListener(const std::string& type, const std::shared_ptr<Owner>& owner,
                                                Handler handler) {
        return addEventListener(type, [weak = std::weak_ptr<Owner>(owner), handler = std::move(handler)](Event& e) {
            if (auto o = weak.lock()) handler(*o, e);
        });
    }
    // A listener for the dispatcher's whole life (removed by removeEventListeners).
    void on(const std::string& type, Listener fn);
    void removeEventListeners(const std::string& type);
    void removeEventListeners();
    bool hasEventListener(const std::string& type) const;

    void dispatchEvent(Event& e);
    void dispatch(const std::string& type, bool bubbles = false);
    template <class T>
    void dispatch(const std::string& type, std::shared_ptr<const T> data, bool bubbles = false) {
        Event e(type, std::move(data), bubbles);
        dispatchEvent(e);
    }

protected:
    // The next dispatcher a bubbling event reaches; none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps this dispatcher alive while an event it takes part in runs (a listener may drop the
    // last reference to it or to a parent); nothing by default.
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }

private:
    void invoke(Event& e);
    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace zem
