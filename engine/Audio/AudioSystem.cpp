/*
 * Keeps one record for each started clip and mirrors it onto the back end's channels. Play picks a
 * channel, works out the end time and level, and stores the voice; the queries compare that stored
 * end with the clock and do not ask the back end. Voices that have run out stay in the list until
 * Prune or a stop removes them, so code that needs a free channel or a living source prunes first.
 */
#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"

namespace Engine {

namespace {
// Live systems, oldest first; loops may end in any order.
std::vector<AudioSystem*>& Live() {
    static std::vector<AudioSystem*> live;
    return live;
}
}  // namespace

AudioSystem::AudioSystem(FrameLoop& loop) : _loop(loop), _backend(std::make_unique<NullAudioBackend>()) {
    Live().push_back(this);
    // The hook looks up _backend on each run, so a back end set later is updated too. It captures
    // this, which is why the destructor removes it first.
    _hook = _loop.AddHook(FramePhase::PlatformEvents, [this] { _backend->Update(); });
}

AudioSystem::~AudioSystem() {
    _loop.RemoveHook(_hook);
    for (auto& v : _voices) _backend->Stop(v.channel);
    _voices.clear();
    std::erase(Live(), this);
}

AudioSystem& AudioSystem::Current() { return FrameLoop::Current().Service<AudioSystem>(); }

AudioSystem* AudioSystem::Find() { return Live().empty() ? nullptr : Live().back(); }

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // The stored channel numbers mean something only to the old back end, so its voices go before
    // it is replaced.
    for (auto& v : _voices) _backend->Stop(v.channel);
    _voices.clear();
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    Log::Info("audio: {} back end, {} channels", _backend->Name(), _backend->ChannelCount());
}

double AudioSystem::Now() const { return _loop.RealTime(); }

// The end is exclusive: a 2 s clip started at 10 sounds at 11.9 but not at 12. The shared flag
// outlives the source, so it can be read when v.source no longer can.
bool AudioSystem::Sounding(const Voice& v, double now) const { return now < v.end && v.sourceAlive && *v.sourceAlive; }

void AudioSystem::Prune() {
    double now = Now();
    std::erase_if(_voices, [&](const Voice& v) {
        if (Sounding(v, now)) return false;
        // A voice of a source that is gone is cut; one that ran out has stopped by itself.
        if (now < v.end) _backend->Stop(v.channel);
        return true;
    });
}

int AudioSystem::FreeChannel() {
    // Pruning first gives back the channels of voices that have ended; otherwise a new sound could
    // cut off a live one while idle channels remain.
    Prune();
    const int channels = _backend->ChannelCount();
    std::vector<bool> used(static_cast<std::size_t>(channels), false);
    for (auto& v : _voices) used[static_cast<std::size_t>(v.channel)] = true;
    for (int c = 0; c < channels; ++c)
        if (!used[static_cast<std::size_t>(c)]) return c;
    // All busy: the oldest one-shot gives way, else the oldest voice.
    auto oldest = _voices.end();
    // With a main voice from second 1 and one-shots from 3 and 5, the one-shot from 3 gives way.
    for (auto it = _voices.begin(); it != _voices.end(); ++it)
        if (it->oneShot && (oldest == _voices.end() || it->start < oldest->start)) oldest = it;
    // Every channel has a voice by now, so the list is not empty. Voices are appended as they
    // start and erasing keeps their order, which puts the oldest first.
    if (oldest == _voices.end()) oldest = _voices.begin();
    int channel = oldest->channel;
    Log::Debug("audio: all {} channels busy; channel {} is taken over", channels, channel);
    _backend->Stop(channel);
    _voices.erase(oldest);
    return channel;
}

float AudioSystem::VolumeOf(const Voice& v) const {
    // Reads through v.source, so the source must be alive. Only the final product is clamped:
    // volume 0.5, scale 0.5 and a gain of 2 give 0.5, while a gain of 8 gives 1.
    float volume = v.source->Volume() * v.volumeScale;
    if (auto* group = v.source->OutputAudioMixerGroup()) volume *= group->Gain();
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Play(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale, bool oneShot) {
    // Stopping the old main voice before looking for a channel lets a restart reuse its own, not
    // take another source's.
    if (!oneShot) Stop(source, false);
    int channel = FreeChannel();
    double now = Now();
    double length = clip.LengthSeconds();
    // A looping clip of no length ends at once; with an infinite end it would count as playing
    // forever.
    double end = loop && length > 0 ? std::numeric_limits<double>::infinity() : now + length;
    Voice v{&source, source.AliveFlag(), &clip, channel, now, end, std::max(0.0f, volumeScale), oneShot, 0.0f};
    v.volume = VolumeOf(v);
    _backend->Play(channel, clip, loop, v.volume);
    _voices.push_back(std::move(v));
}

void AudioSystem::Stop(const AudioSource& source, bool oneShotsToo) {
    // Also drops voices that have already run out. Their channels cannot belong to a newer voice,
    // since FreeChannel prunes before it hands one out.
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.source != &source || (v.oneShot && !oneShotsToo)) return false;
        _backend->Stop(v.channel);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    double now = Now();
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.source == &source && Sounding(v, now); });
}

bool AudioSystem::IsPlayingMain(const AudioSource& source) const {
    double now = Now();
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == &source && !v.oneShot && Sounding(v, now); });
}

void AudioSystem::RefreshVolumes() {
    // VolumeOf reads each voice's source, so voices of destroyed sources have to be gone before
    // the loop.
    Prune();
    for (auto& v : _voices) {
        float volume = VolumeOf(v);
        if (volume != v.volume) {
            v.volume = volume;
            _backend->SetVolume(v.channel, volume);
        }
    }
}

std::size_t AudioSystem::VoiceCount() const {
    double now = Now();
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return Sounding(v, now); }));
}

std::size_t AudioSystem::VoiceCount(const AudioSource& source) const {
    double now = Now();
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.source == &source && Sounding(v, now); }));
}

}  // namespace Engine
