#pragma once
// The SDL_mixer back end: one mixing channel per voice, volumes as Mix_Volume
// (0..128). Clips are decoded into memory (Mix_LoadWAV) on their first play and
// kept, by file, until the back end closes.
#include <map>
#include <memory>
#include <string>

#include "engine/Audio/IAudioBackend.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int Channels = 32;

    // Opens the audio device (initialising SDL's audio subsystem if needed); null,
    // with a warning in the log, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(int frequency = 44100);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL_mixer"; }
    bool HasDevice() const override { return true; }
    int ChannelCount() const override { return _channels; }
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;

    // Whether SDL_mixer itself still plays the channel (tests of the back end).
    bool IsChannelPlaying(int channel) const;
    // The channel's SDL_mixer volume, 0 to 128.
    int ChannelVolume(int channel) const;

private:
    SdlAudioBackend(int channels, bool ownsSubsystem);
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    int _channels;
    bool _ownsSubsystem;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: failed to load, not retried
};

}  // namespace Engine
