#pragma once
// The SDL_mixer back end: one mixing channel per voice, volumes as Mix_Volume
// (0..128).
//
// Short clips are decoded into memory (Mix_LoadWAV) on their first play and kept, by
// file, until the back end closes. Ogg Vorbis clips longer than LongClipSeconds
// (music) stream instead: the channel loops a short silent chunk and an SDL_mixer
// effect on it replaces the silence with the next samples of an OggStream, decoded
// in the audio callback. So music starts in the play itself, no frame waits for a
// decoding, and memory holds only the compressed file. Volumes, halts and "is it
// playing" work on a streamed channel as on any other; a stream that ends (not
// looping) is halted at the next Update. A long clip that does not open as Ogg
// Vorbis is decoded whole, like a short one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // Whether the channel plays a streamed clip.
    bool IsChannelStreaming(int channel) const { return _streams.count(channel) != 0; }
    // Whether the clip's samples are held decoded in memory.
    bool IsDecoded(const AudioClip& clip) const;

private:
    struct Format {
        int frequency;
        std::uint16_t format;
        int channels;
    };
    struct Streamed;

    SdlAudioBackend(int channels, bool ownsSubsystem, Format format);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Starts the clip streamed; false when it does not stream (then nothing started).
    bool StartStream(int channel, const AudioClip& clip, bool loop, float volume);
    std::shared_ptr<const std::vector<std::uint8_t>> EncodedBytes(const std::string& file);
    void Halt(int channel);
    void Start(int channel, Mix_Chunk* chunk, bool loop, float volume, const std::string& file);
    static void StreamEffect(int channel, void* samples, int length, void* streamed);

    int _channels;
    bool _ownsSubsystem;
    Format _format;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: failed to load, not retried
    // Compressed files of streamed clips, shared by their streams; null: unreadable.
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> _encoded;
    std::map<int, std::unique_ptr<Streamed>> _streams;
    std::vector<std::uint8_t> _silence;
    Mix_Chunk* _silentChunk = nullptr;
};

}  // namespace Engine
