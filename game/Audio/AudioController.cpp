/*
 * Keeps a single persistent controller and runs its volume fades as coroutines, one step per
 * frame. Both public fades differ only in their targets and share CrossFade, which reads the
 * mixer's current decibels as linear start levels, blends towards the targets and writes decibels
 * back. A shared generation counter decides which fade may still write.
 */
#include "game/Audio/AudioController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Audio/AudioMixer.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/Waits.h"

namespace Quorvel::Audio {

ENGINE_REGISTER_COMPONENT_AS(Quorvel::Audio::AudioController, "AudioController")

namespace {
constexpr const char* BgmVolume = "bgmVolume";
constexpr const char* OverlayVolume = "overlayVolume";
}  // namespace

Engine::Ref<AudioController> AudioController::_instance;

void AudioController::BindFields(Engine::FieldBinder& f) { f.Field("_mixer", _mixer); }

void AudioController::Awake() {
    // A second copy removes its own object and leaves the registered one in place; it returns
    // before registering itself.
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    _instance = Engine::Ref<AudioController>(this);
    Engine::DontDestroyOnLoad(GetSceneObject());
}

void AudioController::OnDestroy() {
    // Clears the reference only if it is this object's own, so a copy turned away in Awake cannot
    // unregister the live controller.
    if (_instance.RawUnchecked() == this) _instance.Reset();
}

float AudioController::StartLevel(float decibels) {
    // 0 dB gives t0 = 0 and level 1, -40 dB gives 0.5 and 0.50005, -80 dB gives 1 and 0.0001.
    // Values outside the range are clamped to its ends.
    float t0 = std::clamp((MaxVolume - decibels) / (MaxVolume - MinVolume), 0.0f, 1.0f);
    return 1.0f - 0.9999f * t0;
}

float AudioController::LevelToDecibels(float level) {
    // The level must be above 0, as the logarithm of 0 is minus infinity; this is why silence is
    // 0.0001, which gives 20 × -4 = -80 dB.
    return static_cast<float>(20.0 * std::log10(static_cast<double>(level)));
}

float AudioController::ReadStartLevel(const char* parameter) const {
    // Preset to full volume, so a parameter that GetFloat leaves unwritten counts as level 1.
    float db = MaxVolume;
    _mixer->GetFloat(parameter, db);
    return StartLevel(db);
}

void AudioController::Write(float bgm, float overlay) {
    _mixer->SetFloat(BgmVolume, LevelToDecibels(bgm));
    _mixer->SetFloat(OverlayVolume, LevelToDecibels(overlay));
}

Engine::Task<> AudioController::CrossFadeOverlay(float duration, Engine::CancellationToken token) {
    return CrossFade(SilentLevel, 1.0f, duration, token);
}

Engine::Task<> AudioController::CrossFadeBgm(float duration, Engine::CancellationToken token) {
    return CrossFade(1.0f, SilentLevel, duration, token);
}

Engine::Task<> AudioController::CrossFade(float bgm, float overlay, float duration, Engine::CancellationToken token) {
    if (!_mixer) throw std::logic_error("AudioController: _mixer is not set");
    const auto generation = ++_fadeGeneration;  // any fade still running stops at its next step
    // The fade touches this component, so it also ends with it.
    auto linked = Engine::CancellationTokenSource::CreateLinked(token, DestroyCancellationToken());
    auto ct = linked->Token();

    const double start = Engine::Time::RealtimeSinceStartup();
    const float bgmStart = ReadStartLevel(BgmVolume);
    const float overlayStart = ReadStartLevel(OverlayVolume);

    // Also catches NaN, and keeps the division by duration below away from zero.
    if (!(duration > 0.0f)) {
        Write(bgm, overlay);
        // Checked after the write: even with a cancelled token the targets are set, and only then
        // does the fade end as cancelled.
        ct.ThrowIfCancellationRequested();
        co_return;
    }

    // Written so that t = 0 gives the start and t = 1 the target, both exactly.
    auto lerp = [](float from, float to, double t) { return static_cast<float>(from * (1.0 - t) + to * t); };
    double elapsed = 0.0;
    // Tests the elapsed time of the previous step, so one step always lands past the end: with a
    // duration of 1, a step at 0.99 is followed by one at 1.01, where t is clamped to 1.
    while (elapsed <= duration) {
        // Must stand before the write, or an old fade would overwrite the new one's levels once
        // more.
        if (generation != _fadeGeneration) co_return;  // superseded: stop where we are
        elapsed = Engine::Time::RealtimeSinceStartup() - start;
        double t = std::clamp(elapsed / duration, 0.0, 1.0);
        Write(lerp(bgmStart, bgm, t), lerp(overlayStart, overlay, t));
        co_await Engine::NextFrame(ct);
    }
}

}  // namespace Quorvel::Audio
