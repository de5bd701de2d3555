#include "engine/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/Decibels.h"
#include "engine/Core/Log.h"

namespace Engine {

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
    int channels = Mix_AllocateChannels(Channels);
    Log::Info("audio: SDL_mixer on '{}' at {} Hz, {} channels", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
              frequency, channels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(channels, ownsSubsystem));
}

SdlAudioBackend::SdlAudioBackend(int channels, bool ownsSubsystem) : _channels(channels), _ownsSubsystem(ownsSubsystem) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    _waiting.clear();
    for (auto& [file, decoding] : _decoding) {
        Decoded d = decoding.get();  // a worker still decoding is waited for
        if (d.chunk) Mix_FreeChunk(d.chunk);
    }
    _decoding.clear();
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    _chunks.clear();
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

void SdlAudioBackend::Start(int channel, Mix_Chunk* chunk, bool loop, float volume, const std::string& file) {
    Mix_Volume(channel, Decibels::ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("audio: cannot play '{}': {}", file, Mix_GetError());
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    Mix_HaltChannel(channel);
    _waiting.erase(channel);
    if (clip.FilePath().empty()) return;  // a clip made in code: silence
    const auto key = clip.FilePath().string();
    if (!_chunks.count(key) && clip.LengthSeconds() > LongClipSeconds) {
        if (!_decoding.count(key))
            _decoding.emplace(key, std::async(std::launch::async, [key] {
                                  Decoded d;
                                  d.chunk = Mix_LoadWAV(key.c_str());
                                  if (!d.chunk) d.error = Mix_GetError();
                                  return d;
                              }));
        Mix_Volume(channel, Decibels::ToMixerVolume(volume));
        _waiting[channel] = {key, loop, volume};
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Start(channel, chunk, loop, volume, key);
}

void SdlAudioBackend::Update() {
    for (auto it = _decoding.begin(); it != _decoding.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded d = it->second.get();
        if (!d.chunk) Log::Error("audio: cannot decode '{}': {}", it->first, d.error);
        _chunks[it->first] = d.chunk;
        it = _decoding.erase(it);
    }
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        auto chunk = _chunks.find(it->second.file);
        if (chunk == _chunks.end()) {
            ++it;
            continue;
        }
        if (chunk->second) Start(it->first, chunk->second, it->second.loop, it->second.volume, it->second.file);
        it = _waiting.erase(it);
    }
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (auto it = _waiting.find(channel); it != _waiting.end()) it->second.volume = volume;
    Mix_Volume(channel, Decibels::ToMixerVolume(volume));
}

void SdlAudioBackend::Stop(int channel) {
    _waiting.erase(channel);
    Mix_HaltChannel(channel);
}

bool SdlAudioBackend::IsChannelPlaying(int channel) const { return Mix_Playing(channel) != 0; }

int SdlAudioBackend::ChannelVolume(int channel) const { return Mix_Volume(channel, -1); }

}  // namespace Engine
