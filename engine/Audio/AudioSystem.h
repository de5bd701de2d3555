#pragma once
// AudioSystem (a FrameLoop service): the voices of every AudioSource and the back
// end that plays them.
//
// A voice is one clip started on a source: the source's main clip (Play) or a
// one-shot (PlayOneShot). The system reckons each voice's end itself from the
// clip's length and the loop's real time (sound runs on real time, whatever the
// game's clock does), so IsPlaying answers the same with the SDL back end, the null
// one, or no device; a looping voice sounds until stopped. A voice's volume is its
// source's volume × its one-shot scale × its mixer group's gain, pushed to the back
// end when it starts and whenever a source volume or a mixer parameter changes.
//
// The back end is the null one until the app sets another (SdlAudioBackend::Open).
// When every channel is busy a new voice takes the channel of the oldest one-shot,
// or else of the oldest voice.
//
// Nothing here runs in a frame phase: voices start, stop and change inside the calls
// that ask for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio/IAudioBackend.h"

namespace Engine {

class AudioClip;
class AudioSource;
class FrameLoop;

class AudioSystem {
public:
    explicit AudioSystem(FrameLoop& loop);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current loop's audio system, created on first use.
    static AudioSystem& Current();
    // The newest live audio system, or null; never creates one (for teardown paths).
    static AudioSystem* Find();

    // Replaces the back end (null = the null back end); voices sounding on the old one
    // are stopped and forgotten.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() const { return *_backend; }

    // Used by AudioSource.
    void Play(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale, bool oneShot);
    // Stops the source's main voice, and its one-shots too when asked.
    void Stop(const AudioSource& source, bool oneShotsToo);
    bool IsPlaying(const AudioSource& source) const;
    // Whether the source's main clip (not counting one-shots) is sounding.
    bool IsPlayingMain(const AudioSource& source) const;

    // Re-levels every sounding voice (after a volume or mixer parameter change).
    void RefreshVolumes();

    // Voices still sounding, and how many of them belong to the source.
    std::size_t VoiceCount() const;
    std::size_t VoiceCount(const AudioSource& source) const;

    // The clock voices are timed on: the loop's real time.
    double Now() const;

private:
    struct Voice {
        const AudioSource* source;
        std::shared_ptr<bool> sourceAlive;
        const AudioClip* clip;
        int channel;
        double start;
        double end;  // +inf for loops
        float volumeScale;
        bool oneShot;
        float volume;  // last sent to the back end
    };

    bool Sounding(const Voice& v, double now) const;
    void Prune();
    int FreeChannel();
    float VolumeOf(const Voice& v) const;

    FrameLoop& _loop;
    std::uint64_t _hook = 0;  // FrameLoop::HookId
    std::unique_ptr<IAudioBackend> _backend;
    std::vector<Voice> _voices;
};

}  // namespace Engine
