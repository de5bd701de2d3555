#include "engine/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/Decibels.h"
#include "engine/Audio/OggStream.h"
#include "engine/Core/Log.h"

namespace Engine {

// A streamed channel. The audio callback reads `stream` until it ends, then writes
// silence and raises `ended`; the main thread only reads `ended` until it halts the
// channel, after which the callback no longer sees this.
struct SdlAudioBackend::Streamed {
    std::unique_ptr<OggStream> stream;
    std::string file;
    std::atomic<bool> ended{false};
};

namespace {
// The silent chunk a streamed channel loops; its length only sets how often the
// effect is called within one mixing pass.
constexpr std::size_t SilenceBytes = 4096;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int frequency) {
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio: no audio subsystem ({}); playing nothing", SDL_GetError());
            return nullptr;
        }
        ownsSubsystem = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: cannot open an audio device ({}); playing nothing", Mix_GetError());
        Mix_Quit();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may differ from what was asked; streams convert to what it is.
    Format format{frequency, AUDIO_S16SYS, 2};
    Uint16 deviceFormat = 0;
    if (Mix_QuerySpec(&format.frequency, &deviceFormat, &format.channels)) format.format = deviceFormat;
    int channels = Mix_AllocateChannels(Channels);
    Log::Info("audio: SDL_mixer on '{}' at {} Hz, {} channels", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
              format.frequency, channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(channels, ownsSubsystem, format));
}

SdlAudioBackend::SdlAudioBackend(int channels, bool ownsSubsystem, Format format)
    : _channels(channels), _ownsSubsystem(ownsSubsystem), _format(format), _silence(SilenceBytes, 0) {
    // Signed formats are silent at zero; unsigned 8- and 16-bit ones at their middle.
    if (!SDL_AUDIO_ISSIGNED(_format.format)) {
        if (SDL_AUDIO_BITSIZE(_format.format) == 8) {
            std::memset(_silence.data(), 0x80, _silence.size());
        } else {
            const bool big = SDL_AUDIO_ISBIGENDIAN(_format.format);
            for (std::size_t i = 0; i + 1 < _silence.size(); i += 2) _silence[i + (big ? 0 : 1)] = 0x80;
        }
    }
    _silentChunk = Mix_QuickLoad_RAW(_silence.data(), static_cast<Uint32>(_silence.size()));
    if (!_silentChunk) Log::Error("audio: no silent chunk ({}); long clips are decoded whole", Mix_GetError());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);  // removes every effect, under the audio lock
    _streams.clear();
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    _chunks.clear();
    if (_silentChunk) Mix_FreeChunk(_silentChunk);  // a quick-loaded chunk does not own its samples
    Mix_CloseAudio();
    Mix_Quit();
    if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (clip.FilePath().empty()) return nullptr;  // a clip made in code: silence
    auto key = clip.FilePath().string();
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("audio: cannot decode '{}': {}", key, Mix_GetError());
    _chunks.emplace(key, chunk);
    return chunk;
}

bool SdlAudioBackend::IsDecoded(const AudioClip& clip) const {
    auto it = _chunks.find(clip.FilePath().string());
    return it != _chunks.end() && it->second;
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
    _encoded.emplace(file, bytes);
    return bytes;
}

void SdlAudioBackend::StreamEffect(int, void* samples, int length, void* data) {
    auto& streamed = *static_cast<Streamed*>(data);
    auto* out = static_cast<std::uint8_t*>(samples);
    int got = streamed.ended.load(std::memory_order_relaxed) ? 0 : streamed.stream->Read(out, length);
    if (got < length) {
        // The effect's buffer holds the silent chunk's samples: what is not written stays silent.
        streamed.ended.store(true, std::memory_order_release);
    }
}

bool SdlAudioBackend::StartStream(int channel, const AudioClip& clip, bool loop, float volume) {
    const auto key = clip.FilePath().string();
    if (!_silentChunk) return false;
    auto bytes = EncodedBytes(key);
    if (!bytes) return true;  // unreadable: logged, and nothing is decoded either
    std::string error;
    auto stream = OggStream::Open(std::move(bytes), {_format.frequency, _format.format, _format.channels}, loop, error);
    if (!stream) {
        Log::Info("audio: '{}' does not stream ({}); decoding it whole", key, error);
        return false;
    }
    auto streamed = std::make_unique<Streamed>();
    streamed->stream = std::move(stream);
    streamed->file = key;
    Mix_Volume(channel, Decibels::ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, _silentChunk, -1) < 0) {
        Log::Warning("audio: cannot play '{}': {}", key, Mix_GetError());
        return true;
    }
    // The first mixing pass after the play may come before the effect is on: it mixes
    // a few milliseconds of the silent chunk, which is silence.
    if (!Mix_RegisterEffect(channel, &SdlAudioBackend::StreamEffect, nullptr, streamed.get())) {
        Log::Warning("audio: cannot stream '{}': {}", key, Mix_GetError());
        Mix_HaltChannel(channel);
        return true;
    }
    _streams.emplace(channel, std::move(streamed));
    return true;
}

void SdlAudioBackend::Start(int channel, Mix_Chunk* chunk, bool loop, float volume, const std::string& file) {
    Mix_Volume(channel, Decibels::ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("audio: cannot play '{}': {}", file, Mix_GetError());
}

void SdlAudioBackend::Halt(int channel) {
    // Halting removes the channel's effects under the audio lock; only then may the
    // stream go.
    Mix_HaltChannel(channel);
    _streams.erase(channel);
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    Halt(channel);
    if (clip.FilePath().empty()) return;  // a clip made in code: silence
    const auto key = clip.FilePath().string();
    if (!_chunks.count(key) && clip.LengthSeconds() > LongClipSeconds && StartStream(channel, clip, loop, volume)) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Start(channel, chunk, loop, volume, key);
}

void SdlAudioBackend::Update() {
    for (auto it = _streams.begin(); it != _streams.end();) {
        if (!it->second->ended.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        const int channel = it->first;
        Mix_HaltChannel(channel);
        if (it->second->stream->Failed())
            Log::Error("audio: '{}' stopped: {}", it->second->file, it->second->stream->Failure());
        it = _streams.erase(it);
    }
}

void SdlAudioBackend::SetVolume(int channel, float volume) { Mix_Volume(channel, Decibels::ToMixerVolume(volume)); }

void SdlAudioBackend::Stop(int channel) { Halt(channel); }

bool SdlAudioBackend::IsChannelPlaying(int channel) const { return Mix_Playing(channel) != 0; }

int SdlAudioBackend::ChannelVolume(int channel) const { return Mix_Volume(channel, -1); }

}  // namespace Engine
