#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zem {

// A loaded sound, shared by whoever holds it (the asset loader, playing channels).
class Sound {
public:
    virtual ~Sound() = default;
    const std::string& name() const { return name_; }
    // Length of one play in milliseconds (0 when unknown).
    double lengthMs() const { return lengthMs_; }

protected:
    Sound(std::string name, double lengthMs) : name_(std::move(name)), lengthMs_(lengthMs) {}

private:
    std::string name_;
    double lengthMs_;
};

// One sound playing. Holding it does not keep it playing; dropping it does not stop it.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// Sound playback by name with channels.
class Audio {
public:
    virtual ~Audio() = default;
    // Decodes a file (MP3, WAV, OGG); nullptr when it cannot.
    virtual std::shared_ptr<Sound> load(const std::string& name, const std::string& path) = 0;
    virtual std::shared_ptr<Sound> loadFromMemory(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
    // Plays from startMs; loops is how many times it plays (0 and 1: once). nullptr when nothing
    // plays (no device, start past the end, no free channel).
    virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, double startMs = 0,
                                               int loops = 0) = 0;
    virtual void stopAll() = 0;
};

}  // namespace zem
