#pragma once
// The SDL_mixer back end: one mixing channel per voice, volumes as Mix_Volume
// (0..128). Clips are decoded into memory (Mix_LoadWAV) on their first play and
// kept, by file, until the back end closes. Clips longer than LongClipSeconds (music)
// are decoded on a worker thread so that no frame waits for them: their first play
// starts at the first Update after the decoding ends (a Stop or another Play on the
// channel before then cancels it). Short clips decode at once, in the play.
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/Audio/IAudioBackend.h"

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int Channels = 32;
    static constexpr double LongClipSeconds = 2.0;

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
    void Update() override;

    // Whether SDL_mixer itself still plays the channel (tests of the back end).
    bool IsChannelPlaying(int channel) const;
    // The channel's SDL_mixer volume, 0 to 128.
    int ChannelVolume(int channel) const;
    // Whether a play waits for its clip's decoding.
    bool IsChannelWaiting(int channel) const { return _waiting.count(channel) != 0; }
    // Whether a long clip is still being decoded on a worker.
    bool IsDecoding() const { return !_decoding.empty(); }

private:
    SdlAudioBackend(int channels, bool ownsSubsystem);
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    int _channels;
    bool _ownsSubsystem;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: failed to load, not retried
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    std::map<std::string, std::future<Decoded>> _decoding;
    struct Waiting {
        std::string file;
        bool loop;
        float volume;
    };
    std::map<int, Waiting> _waiting;
    void Start(int channel, Mix_Chunk* chunk, bool loop, float volume, const std::string& file);
};

}  // namespace Engine
