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

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    Mix_HaltChannel(channel);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(channel, Decibels::ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("audio: cannot play '{}': {}", clip.FilePath().string(), Mix_GetError());
}

void SdlAudioBackend::SetVolume(int channel, float volume) { Mix_Volume(channel, Decibels::ToMixerVolume(volume)); }

void SdlAudioBackend::Stop(int channel) { Mix_HaltChannel(channel); }

bool SdlAudioBackend::IsChannelPlaying(int channel) const { return Mix_Playing(channel) != 0; }

int SdlAudioBackend::ChannelVolume(int channel) const { return Mix_Volume(channel, -1); }

}  // namespace Engine
