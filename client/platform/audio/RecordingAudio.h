#pragma once
#include <string>
#include <vector>

#include "audio/Audio.h"

namespace zem {

// The test backend: "plays" by writing down what was asked. Every file loads (unless listed in
// failing); a channel plays until stopped, stopAll() or finishAll().
class RecordingAudio final : public Audio {
public:
    struct Call {
        std::string what;  // "load", "play", "stop", "stopAll"
        std::string name;
        double startMs = 0;
        int loops = 0;
        bool operator==(const Call&) const = default;
    };

    RecordingAudio() = default;
    ~RecordingAudio() override;
    RecordingAudio(const RecordingAudio&) = delete;
    RecordingAudio& operator=(const RecordingAudio&) = delete;

    std::shared_ptr<Sound> load(const std::string& name, const std::string& path) override;
    std::shared_ptr<Sound> loadFromMemory(const std::string& name, const std::vector<uint8_t>& bytes) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops) override;
    void stopAll() override;
    // Ends every playing channel as if its sound had run out.
    void finishAll();

    // The names of the sounds played, in order.
    std::vector<std::string> played() const;
    size_t playingCount() const;

    std::vector<Call> calls;
    std::vector<std::string> failing;  // paths whose load fails

    struct Channel;

private:
    std::vector<std::weak_ptr<Channel>> channels_;
};

}  // namespace zem
