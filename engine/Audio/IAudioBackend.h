#pragma once
// What plays the sound. The AudioSystem keeps the book (which voice sounds on which
// channel until when, at what volume) and tells the back end only to start, re-level
// and stop channels, so that whether a source is playing never depends on a device.
#include <string_view>

namespace Engine {

class AudioClip;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Whether sound actually reaches a device.
    virtual bool HasDevice() const = 0;
    virtual int ChannelCount() const = 0;

    // Starts the clip from its beginning on the channel, replacing whatever played
    // there; `loop` repeats it until stopped. `volume` is linear, 0 to 1.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // Once a frame (the audio system's hook): a back end that mixes on its own thread
    // lets go here, on the main thread, of what that thread has finished with.
    virtual void Update() {}
};

}  // namespace Engine
