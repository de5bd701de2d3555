/*
 * Plays sounds on an SDL device whose callback runs the mixer. Play streams clips longer than
 * LongClipSeconds and decodes other files whole, in the device's format; file bytes and decoded
 * samples are cached by path. The main thread and the audio callback share the mixer's voices, so
 * the channel methods touch them under DeviceLock, after any reading and decoding is done. Update
 * takes back the streams marked as ended, so that they are freed on the main thread.
 */
#include "engine/Audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/Decibels.h"
#include "engine/Audio/OggStream.h"
#include "engine/Core/Log.h"

namespace Engine {

// While this is held SDL does not run the device's callback, so a voice is never mixed half
// changed. The callback has to wait for it, so slow work inside the scope can be heard as a gap.
class SdlAudioBackend::DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

namespace {

constexpr int OutputChannels = 2;
// At 44100 Hz one buffer lasts about 23 ms; in 16-bit stereo it is 4096 bytes.
constexpr Uint16 BufferFrames = 1024;

// Every sample of a converter's output, after its input is all in.
bool Drain(SDL_AudioStream* converter, std::vector<std::int16_t>& out) {
    // Before the flush the converter may keep back the tail of the sound, and the count below
    // would be short.
    if (SDL_AudioStreamFlush(converter) != 0) return false;
    int available = SDL_AudioStreamAvailable(converter);
    out.resize(static_cast<std::size_t>(available) / sizeof(std::int16_t));
    return SDL_AudioStreamGet(converter, out.data(), available) == available;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int frequency) {
    bool ownsSubsystem = false;
    // Only a subsystem started here is shut down with the back end; one that was already running
    // is left alone.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio: no audio subsystem ({}); playing nothing", SDL_GetError());
            return nullptr;
        }
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = OutputChannels;
    want.samples = BufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    // The back end exists before the device starts, so the callback has its `this`.
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, {want.freq, want.format, want.channels}, ownsSubsystem));
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning("audio: cannot open an audio device ({}); playing nothing", SDL_GetError());
        // Cleared so that the destructor leaves the subsystem alone: it is quit once, just below.
        backend->_ownsSubsystem = false;
        backend.reset();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_device = device;
    backend->_output = {have.freq, have.format, have.channels};  // with no changes allowed, SDL gives what was asked
    {
        // The mixer's buffers grow to the device's size before the callback first runs.
        std::vector<std::int16_t> warm(static_cast<std::size_t>(have.samples) * OutputChannels);
        // No lock is needed here, as the device is still paused.
        backend->_mixer.Mix(warm.data(), warm.size());
    }
    Log::Info("audio: SDL audio on '{}' at {} Hz, {} channels", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
              have.freq, Channels);
    // SDL opens devices paused. The callback can run from this call on, so _device, _output and
    // the mixer's buffers must be ready before it.
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(SDL_AudioDeviceID device, OggStream::Format output, bool ownsSubsystem)
    : _device(device), _output(output), _ownsSubsystem(ownsSubsystem) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The callback mixes from _mixer, so the device is closed while the members still exist, and
    // before its subsystem is quit.
    if (_device) SDL_CloseAudioDevice(_device);  // the callback has run for the last time
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, Uint8* out, int length) {
    // SDL gives the length in bytes and the mixer takes single samples: 4096 bytes are 2048
    // samples, or 1024 stereo frames.
    static_cast<SdlAudioBackend*>(self)->_mixer.Mix(reinterpret_cast<std::int16_t*>(out),
                                                    static_cast<std::size_t>(length) / sizeof(std::int16_t));
}

std::shared_ptr<const std::vector<std::uint8_t>> SdlAudioBackend::EncodedBytes(const std::string& file) {
    if (auto it = _encoded.find(file); it != _encoded.end()) return it->second;
    std::shared_ptr<std::vector<std::uint8_t>> bytes;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) bytes.reset();
    }
    if (!bytes) Log::Error("audio: cannot read '{}'", file);
    // An unreadable file is stored as null, so it is tried and logged only once.
    _encoded.emplace(file, bytes);
    return bytes;
}

std::unique_ptr<OggStream> SdlAudioBackend::OpenStream(const std::string& file, bool loop) {
    auto bytes = EncodedBytes(file);
    // Null sends Play on to DecodedFor, which finds the same null in the cache and gives up
    // without a second message.
    if (!bytes) return nullptr;
    std::string error;
    auto stream = OggStream::Open(std::move(bytes), _output, loop, error);
    if (!stream) Log::Info("audio: '{}' does not stream ({}); decoding it whole", file, error);
    return stream;
}

SdlAudioBackend::Samples SdlAudioBackend::DecodedFor(const std::string& file) {
    if (auto it = _decoded.find(file); it != _decoded.end()) return it->second;
    auto samples = std::make_shared<std::vector<std::int16_t>>();
    bool decoded = false;
    std::string error;
    if (auto bytes = EncodedBytes(file)) {
        if (auto stream = OggStream::Open(bytes, _output, false, error)) {
            std::vector<std::int16_t> block(static_cast<std::size_t>(BufferFrames) * OutputChannels);
            const int blockBytes = static_cast<int>(block.size() * sizeof(std::int16_t));
            // The stream was opened without looping; a looping one would not reach its end here.
            while (!stream->Ended()) {
                int got = stream->Read(reinterpret_cast<std::uint8_t*>(block.data()), blockBytes);
                // The last block is usually short: 1000 bytes read add 500 samples, and the stale
                // rest of the block is left out.
                samples->insert(samples->end(), block.begin(), block.begin() + got / static_cast<int>(sizeof(std::int16_t)));
            }
            decoded = !stream->Failed();
            if (!decoded) error = stream->Failure();
        } else {
            // Not Ogg Vorbis: a WAV file, converted whole to the device's format.
            SDL_AudioSpec source{};
            Uint8* wav = nullptr;
            Uint32 wavBytes = 0;
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            // The 1 makes SDL close rw itself, whether or not the load succeeds, so it must not be
            // closed again here.
            if (rw && SDL_LoadWAV_RW(rw, 1, &source, &wav, &wavBytes)) {
                SDL_AudioStream* converter =
                    SDL_NewAudioStream(source.format, source.channels, source.freq, _output.format,
                                       static_cast<Uint8>(_output.channels), _output.frequency);
                decoded = converter && SDL_AudioStreamPut(converter, wav, static_cast<int>(wavBytes)) == 0 &&
                          Drain(converter, *samples);
                if (converter) SDL_FreeAudioStream(converter);
                SDL_FreeWAV(wav);
            }
            if (!decoded) error = std::string("neither Ogg Vorbis nor a readable WAV (") + SDL_GetError() + ")";
        }
    }
    if (!decoded) {
        // An empty error means the bytes could not be read, which EncodedBytes has already logged.
        if (!error.empty()) Log::Error("audio: cannot decode '{}': {}", file, error);
        samples.reset();
    }
    // Failures are kept as null too: later plays stay silent without decoding or logging again,
    // and IsDecoded answers false.
    _decoded.emplace(file, samples);
    return samples;
}

bool SdlAudioBackend::IsDecoded(const AudioClip& clip) const {
    auto it = _decoded.find(clip.FilePath().string());
    return it != _decoded.end() && it->second;
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    if (!Valid(channel)) return;
    // Done before the early returns, so the channel's old sound ends even when the new clip turns
    // out to be silent.
    Stop(channel);
    if (clip.FilePath().empty()) return;  // a clip made in code: silence
    const auto file = clip.FilePath().string();
    std::unique_ptr<OggStream> stream;
    Samples samples;
    // A file already in _decoded is not streamed. A long WAV therefore fails to stream once, is
    // decoded whole, and plays from those samples afterwards.
    if (!_decoded.count(file) && clip.LengthSeconds() > LongClipSeconds) stream = OpenStream(file, loop);
    if (!stream && !(samples = DecodedFor(file))) return;
    DeviceLock lock(_device);
    auto& voice = _mixer.At(channel);
    voice.playing = true;
    voice.loop = loop;
    voice.volume = Decibels::ToMixerVolume(volume);
    // Just one of samples and stream is set at this point. Stop has emptied both in the voice, so
    // these assignments free nothing while the lock is held.
    voice.samples = std::move(samples);
    voice.position = 0;
    voice.stream = std::move(stream);
    voice.streamEnded = false;
}

void SdlAudioBackend::Update() {
    // Taken out under one lock, let go of (and logged) outside it.
    std::vector<std::pair<int, std::unique_ptr<OggStream>>> ended;
    {
        DeviceLock lock(_device);
        for (int channel = 0; channel < Channels; ++channel) {
            auto& voice = _mixer.At(channel);
            // A stream not marked as ended may still be read by the callback, so it stays with its
            // voice.
            if (!voice.streamEnded) continue;
            voice.streamEnded = false;
            ended.emplace_back(channel, std::move(voice.stream));
        }
    }
    for (auto& [channel, stream] : ended)
        if (stream && stream->Failed()) Log::Error("audio: a stream on channel {} stopped: {}", channel, stream->Failure());
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (!Valid(channel)) return;
    DeviceLock lock(_device);
    _mixer.At(channel).volume = Decibels::ToMixerVolume(volume);
}

void SdlAudioBackend::Stop(int channel) {
    if (!Valid(channel)) return;
    // Declared ahead of the lock because locals are destroyed in reverse order: the device is
    // unlocked first, then the decoder is freed.
    std::unique_ptr<OggStream> stream;  // let go of outside the lock
    DeviceLock lock(_device);
    auto& voice = _mixer.At(channel);
    voice.playing = false;
    // DecodedFor keeps the same buffer in _decoded, so this only drops a reference.
    voice.samples.reset();
    stream = std::move(voice.stream);
    voice.streamEnded = false;
}

bool SdlAudioBackend::IsChannelPlaying(int channel) const {
    if (!Valid(channel)) return false;
    DeviceLock lock(_device);
    return _mixer.At(channel).playing;
}

int SdlAudioBackend::ChannelVolume(int channel) const {
    if (!Valid(channel)) return 0;
    DeviceLock lock(_device);
    return _mixer.At(channel).volume;
}

bool SdlAudioBackend::IsChannelStreaming(int channel) const {
    if (!Valid(channel)) return false;
    DeviceLock lock(_device);
    // Also false once Update has taken an ended stream away.
    return _mixer.At(channel).stream != nullptr;
}

}  // namespace Engine
