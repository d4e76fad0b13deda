#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zem {

namespace detail {
struct JugglerEntry;
}

// Move-only handle of an animation or delayed call; cancels it when destroyed unless released.
class AnimationHandle {
public:
    AnimationHandle() = default;
    AnimationHandle(AnimationHandle&&) noexcept = default;
    AnimationHandle& operator=(AnimationHandle&& o) noexcept;
    AnimationHandle(const AnimationHandle&) = delete;
    AnimationHandle& operator=(const AnimationHandle&) = delete;
    ~AnimationHandle() { cancel(); }

    void cancel();
    bool active() const;
    // Lets the animation run on its own.
    void release() { entry_.reset(); }

private:
    friend class Juggler;
    explicit AnimationHandle(std::weak_ptr<detail::JugglerEntry> e) : entry_(std::move(e)) {}
    std::weak_ptr<detail::JugglerEntry> entry_;
};

// The animation clock of the display, advanced once per frame by the passed seconds. Runs
// frame-driven animations (a function called with the passed time that returns false when it
// is done) and delayed calls. purge() cancels everything at once, as a scene change needs;
// groups allow cancelling one screen's animations only.
class Juggler {
public:
    using Step = std::function<bool(double passedSeconds)>;

    Juggler() = default;
    ~Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    [[nodiscard]] AnimationHandle add(Step step, int group = 0);
    [[nodiscard]] AnimationHandle delayedCall(double seconds, std::function<void()> fn, int group = 0);
    // A delayed call that does nothing if owner is gone by then; runs on its own.
    void delayedCall(std::weak_ptr<const void> owner, double seconds, std::function<void()> fn, int group = 0);
    // Calls fn every interval seconds, repeatCount times (0: until cancelled).
    [[nodiscard]] AnimationHandle repeatCall(double interval, std::function<void()> fn, int repeatCount = 0,
                                             int group = 0);

    void advanceTime(double seconds);
    void purge();
    void purgeGroup(int group);
    size_t size() const;
    // Seconds advanced since the juggler was made.
    double elapsed() const { return elapsed_; }

private:
    std::shared_ptr<detail::JugglerEntry> push(Step step, int group);
    std::vector<std::shared_ptr<detail::JugglerEntry>> entries_;
    double elapsed_ = 0;
};

}  // namespace zem
