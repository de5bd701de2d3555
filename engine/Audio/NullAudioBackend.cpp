/*
 * Records the latest orders for each channel; a channel number out of range throws from at().
 */
#include "engine/Audio/NullAudioBackend.h"

namespace Engine {

// Zero or a negative count becomes one channel, so AudioSystem always has one to take.
NullAudioBackend::NullAudioBackend(int channels) : _channels(static_cast<std::size_t>(channels > 0 ? channels : 1)) {}

void NullAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    auto& c = _channels.at(static_cast<std::size_t>(channel));
    c.Clip = &clip;
    c.Loop = loop;
    c.Volume = volume;
    ++c.Starts;
    ++_totalStarts;
}

void NullAudioBackend::SetVolume(int channel, float volume) { _channels.at(static_cast<std::size_t>(channel)).Volume = volume; }

void NullAudioBackend::Stop(int channel) {
    auto& c = _channels.at(static_cast<std::size_t>(channel));
    // Volume and Starts keep their values after a stop.
    c.Clip = nullptr;
    c.Loop = false;
}

}  // namespace Engine
