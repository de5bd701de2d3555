#pragma once
// OggStream: an Ogg Vorbis file decoded a little at a time, converted to the device's
// rate, sample format and channel count as it goes. Music streams rather than
// decoding whole: a minute of music at 44.1 kHz stereo is 11 MB of samples, and
// decoding it takes long enough to stall a frame. The stream holds the file's
// compressed bytes (shared between streams of one file) and a decoder of about a
// hundred kilobytes.
//
// Threads: one stream is used by one thread at a time; the SDL back end opens it on
// the main thread and then reads it only from the audio callback until the channel
// is halted. Nothing here touches the engine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace Engine {

class OggStream {
public:
    struct Format {
        int frequency = 44100;
        std::uint16_t format = 0;  // an SDL audio format (AUDIO_S16SYS, ...)
        int channels = 2;
    };

    // Opens the stream over the file's bytes. Null, with the reason in `error`, when
    // the bytes are not Ogg Vorbis or no converter to `out` can be made.
    static std::unique_ptr<OggStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, Format out, bool loop,
                                           std::string& error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Writes up to `length` bytes of converted samples; returns how many. Fewer than
    // asked only when a non-looping stream has ended (or its data is broken, which
    // ends it too: Failed() then says so). A looping stream starts again from its
    // first sample with no gap.
    int Read(std::uint8_t* out, int length);

    bool Ended() const { return _ended; }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

private:
    OggStream() = default;
    // Decodes one block into the converter; false when no more will come.
    bool DecodeMore();

    struct Decoder;
    std::unique_ptr<Decoder> _decoder;
    _SDL_AudioStream* _converter = nullptr;
    bool _loop = false;
    bool _ended = false;         // the last converted sample has been read out
    bool _flushed = false;       // the decoder has given its last sample
    bool _emptyPass = true;      // a looping pass that decoded nothing ends the stream
    std::string _failure;
};

}  // namespace Engine
