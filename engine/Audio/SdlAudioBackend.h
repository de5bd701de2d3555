#pragma once
// The SDL back end: our own mixer on an SDL audio device (signed 16-bit stereo at
// the asked rate; SDL converts to what the device really takes). One voice per
// channel, each with a linear volume out of 128.
//
// Short clips are decoded into memory in the device's format on their first play and
// kept, by file, until the back end closes. Ogg Vorbis clips longer than
// LongClipSeconds (music) stream instead: an OggStream decodes them a block at a time
// in the audio callback, so music starts in the play itself, no frame waits for a
// decoding, and memory holds only the compressed file. A long clip that does not
// open as Ogg Vorbis is decoded whole, like a short one. Clips decode from Ogg Vorbis
// and WAV; anything else is a logged error and plays nothing.
//
// Threads: the audio callback mixes the voices; every change to a voice is made on
// the main thread with the device locked, so the callback sees a voice either before
// or after it. A voice that runs out stops in the callback; a stream that ended is
// let go at the next Update, on the main thread.
#include <SDL_audio.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/IAudioBackend.h"
#include "engine/Audio/VoiceMixer.h"

namespace Engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int Channels = 32;
    static constexpr double LongClipSeconds = 2.0;

    // Opens the default audio device (initialising SDL's audio subsystem if needed);
    // null, with a warning in the log, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(int frequency = 44100);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "SDL audio"; }
    bool HasDevice() const override { return true; }
    int ChannelCount() const override { return Channels; }
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    void Update() override;

    // Whether the channel's voice still sounds (tests of the back end).
    bool IsChannelPlaying(int channel) const;
    // The channel's volume, 0 to 128.
    int ChannelVolume(int channel) const;
    // Whether the channel plays a streamed clip.
    bool IsChannelStreaming(int channel) const;
    // Whether the clip's samples are held decoded in memory.
    bool IsDecoded(const AudioClip& clip) const;

private:
    using Samples = VoiceMixer::Samples;
    class DeviceLock;

    SdlAudioBackend(SDL_AudioDeviceID device, OggStream::Format output, bool ownsSubsystem);
    static void Callback(void* self, Uint8* out, int length);
    Samples DecodedFor(const std::string& file);
    std::shared_ptr<const std::vector<std::uint8_t>> EncodedBytes(const std::string& file);
    std::unique_ptr<OggStream> OpenStream(const std::string& file, bool loop);
    bool Valid(int channel) const { return channel >= 0 && channel < Channels; }

    SDL_AudioDeviceID _device;
    OggStream::Format _output;  // the device's rate, sample format and channels
    bool _ownsSubsystem;
    VoiceMixer _mixer{Channels};
    std::map<std::string, Samples> _decoded;  // null: failed to decode, not retried
    std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> _encoded;  // null: unreadable
};

}  // namespace Engine
