#pragma once
#include <functional>
#include <memory>

#include "audio/Audio.h"

namespace zem {

// SDL_mixer playback on up to 32 channels. When no audio device opens (none present, or
// SDL_AUDIODRIVER says so) it stays silent: sounds load as placeholders, play() gives nullptr.
// SDL_AUDIODRIVER=dummy gives a working device without sound hardware.
class MixerAudio final : public Audio {
public:
    using Log = std::function<void(const std::string&)>;
    explicit MixerAudio(Log log = {});
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool deviceOpen() const { return open_; }
    std::shared_ptr<Sound> load(const std::string& name, const std::string& path) override;
    std::shared_ptr<Sound> loadFromMemory(const std::string& name, const std::vector<uint8_t>& bytes) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops) override;
    void stopAll() override;

    struct State;

private:
    std::shared_ptr<Sound> wrap(const std::string& name, void* chunk);
    std::shared_ptr<State> state_;
    bool open_ = false;
    Log log_;
};

}  // namespace zem
