/*
 * Stands in for real playback by appending each request to a public list of calls and tracking
 * which channels are still on. load() and play() return plain objects that make no sound, and a
 * channel ends only through its own stop(), stopAll() or finishAll(). The backend holds its
 * channels weakly, while each channel points back to it in order to log its own stop.
 */
#include "audio/RecordingAudio.h"

#include <algorithm>

namespace zem {

namespace {
class RecordedSound final : public Sound {
public:
    // Each recorded sound claims a length of 1000 ms, whatever the file.
    explicit RecordedSound(std::string name) : Sound(std::move(name), 1000) {}
};
}  // namespace

struct RecordingAudio::Channel final : SoundChannel {
    Channel(RecordingAudio* owner, std::string name) : owner(owner), name(std::move(name)) {}
    void stop() override {
        // Only the first stop of a running channel is recorded; stopping one that has already
        // ended adds no call.
        if (!on) return;
        on = false;
        if (owner) owner->calls.push_back({"stop", name, 0, 0});
    }
    bool playing() const override { return on; }
    RecordingAudio* owner;
    std::string name;
    bool on = true;
};

// Channels may outlive the backend, so their back pointers are cleared; a later stop() then only
// switches the channel off.
RecordingAudio::~RecordingAudio() {
    for (auto& w : channels_)
        if (auto c = w.lock()) c->owner = nullptr;
}

std::shared_ptr<Sound> RecordingAudio::load(const std::string& name, const std::string& path) {
    // Recorded before the failure check, so failed loads appear in the list too. The call holds
    // the name, while failing is matched against the path.
    calls.push_back({"load", name, 0, 0});
    if (std::find(failing.begin(), failing.end(), path) != failing.end()) return nullptr;
    return std::make_shared<RecordedSound>(name);
}

std::shared_ptr<Sound> RecordingAudio::loadFromMemory(const std::string& name, const std::vector<uint8_t>&) {
    calls.push_back({"load", name, 0, 0});
    return std::make_shared<RecordedSound>(name);
}

std::shared_ptr<SoundChannel> RecordingAudio::play(const std::shared_ptr<Sound>& sound, double startMs, int loops) {
    // A null sound leaves no trace in the calls.
    if (!sound) return nullptr;
    calls.push_back({"play", sound->name(), startMs, loops});
    auto ch = std::make_shared<Channel>(this, sound->name());
    // Held weakly, so a channel the caller drops no longer counts as playing. Its expired entry
    // stays until the list is next cleared.
    channels_.push_back(ch);
    return ch;
}

void RecordingAudio::stopAll() {
    calls.push_back({"stopAll", "", 0, 0});
    for (auto& w : channels_)
        if (auto c = w.lock()) c->on = false;
    // Forgetting these channels is possible because they are all off now: their stop() returns
    // before it reaches owner, which the destructor can no longer clear for them.
    channels_.clear();
}

// Adds nothing to the calls, so a test can tell a natural end from a requested stop.
void RecordingAudio::finishAll() {
    for (auto& w : channels_)
        if (auto c = w.lock()) c->on = false;
    channels_.clear();
}

// A sound played twice is listed twice.
std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.what == "play") out.push_back(c.name);
    return out;
}

size_t RecordingAudio::playingCount() const {
    size_t n = 0;
    for (const auto& w : channels_)
        if (auto c = w.lock(); c && c->on) ++n;
    return n;
}

}  // namespace zem
