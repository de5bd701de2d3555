#pragma once
// The back end with no device: plays nothing and remembers what it was told, per
// channel, for tests.
#include <vector>

#include "engine/Audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    static constexpr int DefaultChannels = 32;

    struct Channel {
        const AudioClip* Clip = nullptr;  // last clip started; null once stopped
        bool Loop = false;
        float Volume = 0.0f;
        int Starts = 0;
    };

    explicit NullAudioBackend(int channels = DefaultChannels);

    std::string_view Name() const override { return "null"; }
    bool HasDevice() const override { return false; }
    int ChannelCount() const override { return static_cast<int>(_channels.size()); }
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;

    const Channel& At(int channel) const { return _channels.at(static_cast<std::size_t>(channel)); }
    int TotalStarts() const { return _totalStarts; }

private:
    std::vector<Channel> _channels;
    int _totalStarts = 0;
};

}  // namespace Engine
