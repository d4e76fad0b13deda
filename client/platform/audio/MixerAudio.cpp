/*
 * Plays decoded sounds through SDL_mixer and keeps their samples alive while they are heard.
 * load() and loadFromMemory() wrap a mixer chunk in a MixerSound; play() starts it on a free
 * channel, records it in that channel's slot and returns a MixerChannel handle. The slots live in
 * a shared State that handles reference weakly, so a handle can outlive the backend. Everything
 * depends on open_, set only once the device has opened.
 */
#include "audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

namespace zem {

namespace {
// Sizes both the slot array and the mixer's channel pool, so a channel index can be used directly
// as a slot index.
constexpr int kChannels = 32;

// Owns its chunk. A null chunk marks a placeholder made without a device, which play() refuses.
class MixerSound final : public Sound {
public:
    MixerSound(std::string name, double lengthMs, Mix_Chunk* chunk) : Sound(std::move(name), lengthMs), chunk(chunk) {}
    ~MixerSound() override {
        // Halts any channel still playing it.
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_Chunk* chunk;
};
}  // namespace

// What each mixer channel plays now. A channel index is reused by later sounds, so a
// SoundChannel remembers the generation it started.
struct MixerAudio::State {
    struct Slot {
        uint64_t generation = 0;
        std::shared_ptr<Sound> sound;  // keeps the samples alive while they play
        Mix_Chunk* part = nullptr;     // a view into them when playing from an offset
    };
    Slot slots[kChannels];
    // Starts at 1, so the 0 of an unused slot never matches a handle.
    uint64_t nextGeneration = 1;
    int frequency = 0, channels = 0;
    uint16_t format = 0;

    // The view goes first because it points into the sound's buffer, and Mix_FreeChunk halts a
    // channel still playing it. Dropping the sound first could free samples that are being read.
    void clear(Slot& s) {
        if (s.part) Mix_FreeChunk(s.part);  // frees the view only: its buffer is not its own
        s.part = nullptr;
        s.sound.reset();
    }
    // At 44100 Hz, stereo and 16 bits this is 44.1 * 2 * 2 = 176.4. Without a device it is 0, so
    // wrap() checks it before dividing.
    double bytesPerMs() const { return frequency / 1000.0 * channels * (SDL_AUDIO_BITSIZE(format) / 8); }
};

namespace {
class MixerChannel final : public SoundChannel {
public:
    MixerChannel(std::weak_ptr<MixerAudio::State> s, int ch, uint64_t gen) : state_(std::move(s)), ch_(ch), gen_(gen) {}
    bool playing() const override {
        auto s = state_.lock();
        // The lock comes first: once the backend is gone it fails, and neither the slots nor the
        // mixer are touched.
        return s && s->slots[ch_].generation == gen_ && Mix_Playing(ch_);
    }
    void stop() override {
        // Without this test an old handle would halt whatever later sound had taken over its
        // channel.
        if (playing()) Mix_HaltChannel(ch_);
    }

private:
    std::weak_ptr<MixerAudio::State> state_;
    int ch_;
    uint64_t gen_;
};
}  // namespace

MixerAudio::MixerAudio(Log log) : state_(std::make_shared<State>()), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_(std::string("[audio] no audio device, sounds are silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_(std::string("[audio] cannot open the audio device, sounds are silent: ") + Mix_GetError());
        // open_ stays false, so the destructor returns early and the audio subsystem has to be
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // The device may open with another format than requested, so the byte arithmetic uses the
    // actual values.
    Mix_QuerySpec(&state_->frequency, &state_->format, &state_->channels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Views and held sounds are released while the mixer is still open. Resetting the state then
    // makes every remaining handle report that it is not playing.
    for (auto& s : state_->slots) state_->clear(s);
    state_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> MixerAudio::wrap(const std::string& name, void* chunkPtr) {
    auto* chunk = static_cast<Mix_Chunk*>(chunkPtr);
    // SDL_mixer converts samples to the device format on loading, so bytes translate directly to
    // time: 176400 bytes at 176.4 per millisecond is 1000 ms.
    double length = chunk && state_->bytesPerMs() > 0 ? chunk->alen / state_->bytesPerMs() : 0;
    return std::make_shared<MixerSound>(name, length, chunk);
}

std::shared_ptr<Sound> MixerAudio::load(const std::string& name, const std::string& path) {
    // A silent machine still gets a sound object, so callers do not see a load failure.
    if (!open_) return wrap(name, nullptr);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        log_("[audio] cannot decode " + path + ": " + Mix_GetError());
        return nullptr;
    }
    return wrap(name, c);
}

std::shared_ptr<Sound> MixerAudio::loadFromMemory(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (!open_) return wrap(name, nullptr);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the stream whether or not decoding succeeds.
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) {
        log_("[audio] cannot decode sound " + name + ": " + Mix_GetError());
        return nullptr;
    }
    return wrap(name, c);
}

std::shared_ptr<SoundChannel> MixerAudio::play(const std::shared_ptr<Sound>& sound, double startMs, int loops) {
    // The cast gives null both for a null sound and for one made by another backend.
    auto* ms = dynamic_cast<MixerSound*>(sound.get());
    if (!open_ || !ms || !ms->chunk) return nullptr;
    Mix_Chunk* toPlay = ms->chunk;
    Mix_Chunk* part = nullptr;
    if (startMs > 0) {
        size_t frame = static_cast<size_t>(state_->channels * (SDL_AUDIO_BITSIZE(state_->format) / 8));
        // Rounds down to a whole frame, as starting inside one would misalign samples and
        // channels. At 176.4 bytes per millisecond and 4-byte frames, 10.01 ms gives 1765 bytes
        // and then 1764.
        size_t offset = static_cast<size_t>(startMs * state_->bytesPerMs()) / frame * frame;
        if (offset >= ms->chunk->alen) return nullptr;
        part = Mix_QuickLoad_RAW(ms->chunk->abuf + offset, static_cast<Uint32>(ms->chunk->alen - offset));
        if (!part) return nullptr;
        toPlay = part;
    }
    // The mixer counts repeats after the first play, so 0 and 1 both become 0, and 3 becomes 2.
    int ch = Mix_PlayChannel(-1, toPlay, std::max(loops, 1) - 1);
    if (ch < 0 || ch >= kChannels) {
        // No slot has taken the view yet, so it must be freed here.
        if (part) Mix_FreeChunk(part);
        return nullptr;
    }
    auto& slot = state_->slots[ch];
    // A finished sound stays in its slot until the channel is reused. It is released only now,
    // when the mixer has chosen the channel and already plays the new chunk there.
    state_->clear(slot);
    slot.sound = sound;
    slot.part = part;
    slot.generation = state_->nextGeneration++;
    return std::make_shared<MixerChannel>(state_, ch, slot.generation);
}

void MixerAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace zem
