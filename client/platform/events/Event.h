#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>

namespace zem {

class EventDispatcher;

// An event by string type. Its payload is usually a std::shared_ptr<const Record>; handlers
// read it with data<Record>(), which gives nullptr when the event carries something else.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    template <class T>
    Event(std::string type, std::shared_ptr<const T> data, bool bubbles = false)
        : type_(std::move(type)), bubbles_(bubbles), payload_(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    template <class T>
    const T* data() const {
        if (auto p = std::any_cast<std::shared_ptr<const T>>(&payload_)) return p->get();
        return nullptr;
    }
    template <class T>
    std::shared_ptr<const T> shared() const {
        if (auto p = std::any_cast<std::shared_ptr<const T>>(&payload_)) return *p;
        return nullptr;
    }
    template <class T>
    void setData(std::shared_ptr<const T> d) {
        payload_ = std::move(d);
    }
    bool hasData() const { return payload_.has_value(); }

    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    std::any payload_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace zem
