/*
 * Keeps listeners in a table keyed by event type and runs them for an event, first on the target
 * and then up a chain of parents fixed beforehand. The dispatcher owns the table through a shared
 * pointer, while a Subscription holds a weak one plus an id, so it can cancel a listener or find
 * that the table is gone. Removal marks an entry and drops its function; erasing waits until no
 * dispatch is running on that table, which keeps the indexes used by invoke() valid.
 */
#include "events/EventDispatcher.h"

#include <algorithm>

namespace zem {

namespace detail {
struct ListenerEntry {
    uint64_t id;
    std::shared_ptr<Listener> fn;  // shared so a running listener survives its own removal
    bool removed = false;
};
struct ListenerTable {
    std::unordered_map<std::string, std::vector<ListenerEntry>> byType;
    uint64_t nextId = 1;
    // Depth of nested dispatches on this table, not a flag: a listener may dispatch on the same
    // dispatcher again, and entries may be erased only when the outermost call has ended.
    int dispatching = 0;
    bool needsSweep = false;

    // An unknown type or id changes no listener, so removing the same listener twice is harmless.
    // The entry keeps its place in the vector until a sweep.
    void remove(const std::string& type, uint64_t id) {
        auto it = byType.find(type);
        if (it == byType.end()) return;
        for (auto& l : it->second) {
            if (l.id == id) {
                l.removed = true;
                l.fn.reset();
            }
        }
        needsSweep = true;
        if (dispatching == 0) sweep();
    }
    // Erases marked entries and then types left without listeners, so an emptied table takes the
    // quick exit in hasEventListener(). Call it only while dispatching is 0, since it shifts the
    // indexes invoke() counts by.
    void sweep() {
        for (auto it = byType.begin(); it != byType.end();) {
            auto& v = it->second;
            v.erase(std::remove_if(v.begin(), v.end(), [](const ListenerEntry& l) { return l.removed; }), v.end());
            it = v.empty() ? byType.erase(it) : std::next(it);
        }
        needsSweep = false;
    }
};
}  // namespace detail

using detail::ListenerTable;

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is removed first; otherwise overwriting the id would leave it
        // registered with nothing to cancel it.
        reset();
        table_ = std::move(other.table_);
        type_ = std::move(other.type_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Subscription::reset() {
    // After a move or an earlier reset the weak pointer is empty, so this does nothing, as it does
    // when the dispatcher's table has gone.
    if (auto t = table_.lock()) t->remove(type_, id_);
    table_.reset();
    id_ = 0;
}

bool Subscription::active() const {
    auto t = table_.lock();
    if (!t) return false;
    auto it = t->byType.find(type_);
    if (it == t->byType.end()) return false;
    // Marked entries count as gone even before the sweep, so the answer is right inside a running
    // dispatch too.
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& l) { return l.id == id_ && !l.removed; });
}

EventDispatcher::EventDispatcher() : table_(std::make_shared<ListenerTable>()) {}

EventDispatcher::~EventDispatcher() = default;

Subscription EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    // Ids start at 1 and are not reused within a table, so the 0 of an empty Subscription matches
    // no entry.
    uint64_t id = table_->nextId++;
    table_->byType[type].push_back({id, std::make_shared<Listener>(std::move(fn))});
    return Subscription(table_, type, id);
}

void EventDispatcher::on(const std::string& type, Listener fn) {
    table_->byType[type].push_back({table_->nextId++, std::make_shared<Listener>(std::move(fn))});
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return;
    for (auto& l : it->second) {
        l.removed = true;
        l.fn.reset();
    }
    table_->needsSweep = true;
    if (table_->dispatching == 0) table_->sweep();
}

void EventDispatcher::removeEventListeners() {
    for (auto& [type, v] : table_->byType) {
        for (auto& l : v) {
            l.removed = true;
            l.fn.reset();
        }
    }
    table_->needsSweep = true;
    if (table_->dispatching == 0) table_->sweep();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (table_->byType.empty()) return false;  // most display objects: no hashing of the type
    auto it = table_->byType.find(type);
    if (it == table_->byType.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const auto& l) { return !l.removed; });
}

void EventDispatcher::invoke(Event& e) {
    auto table = table_;  // keeps the table alive if a listener destroys this dispatcher
    auto it = table->byType.find(e.type());
    if (it == table->byType.end()) return;
    e.currentTarget_ = this;
    ++table->dispatching;
    // Only listeners present when the dispatch began are called; the vector may grow meanwhile.
    const size_t count = it->second.size();
    for (size_t i = 0; i < count; ++i) {
        // Found again by key on each pass, because a listener that adds a new type can rehash the
        // map and invalidate the iterator taken above.
        auto& vec = table->byType[e.type()];
        if (i >= vec.size()) break;
        // Removed entries still hold their slot: if listener 0 of three removes listener 1, index
        // 1 is skipped here and the third is still found at index 2.
        if (vec[i].removed) continue;
        std::shared_ptr<Listener> fn = vec[i].fn;
        (*fn)(e);
    }
    // With a nested dispatch the inner call brings the count from 2 to 1 and leaves the marks
    // alone; the outer one reaches 0 and sweeps.
    if (--table->dispatching == 0 && table->needsSweep) table->sweep();
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.target_ = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again and still bubble.
    e.stopped_ = false;
    const auto self = keepAlive();
    if (!e.bubbles()) {
        invoke(e);
        return;
    }
    // The path is fixed, and held alive, before any listener runs: a listener that removes or
    // frees an ancestor must not leave the bubbling phase walking freed objects.
    std::vector<std::pair<EventDispatcher*, std::shared_ptr<const void>>> path;
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.emplace_back(p, p->keepAlive());
    invoke(e);
    for (auto& [p, guard] : path) {
        // Looked at between dispatchers only: stopping an event spares the ancestors, but the
        // other listeners on the current dispatcher still hear it.
        if (e.propagationStopped()) break;
        p->invoke(e);
    }
}

void EventDispatcher::dispatch(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace zem
