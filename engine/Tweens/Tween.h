#pragma once
// Tween: a shared handle onto one running tween (or, through Sequence, a sequence).
// Copies refer to the same tween; an empty handle ignores every call. Tweens start
// playing on their own when made, unless paused or put into a sequence, whose
// parent then drives their time, ease, pause and kill (control calls on a nested
// tween are ignored).
//
// Settings return the handle for chaining:
//   SetEase, SetLoops(count or -1 for endless, Restart/Yoyo), SetAutoKill (on by
//   default: a completed tween is killed), SetTarget (kill-by-target identity; a tween
//   whose target is destroyed is killed silently, without touching it), SetUpdate(true)
//   for real time, SetDelay, SetRelative (end = start + value);
//   OnStart (first run, and again after Restart), OnPlay, OnPause, OnUpdate,
//   OnStepComplete (each loop), OnComplete, OnKill.
// Control: Play / Pause (idempotent, no-ops once complete or killed), Restart,
// Complete, Kill(complete = false), Goto(time).
// AwaitCompletion(token): a task that succeeds when the tween completes and ends
// cancelled when it is killed first; cancelling the token kills the tween.
// Exceptions from callbacks, getters and setters are logged; the tween goes on.
#include <functional>
#include <memory>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Detail/TweenCore.h"
#include "engine/Tweens/Ease.h"

namespace Engine {

template <class Self>
class TweenHandle {
public:
    bool IsValid() const { return _core != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Not killed (a completed tween with auto-kill off is still active).
    bool IsActive() const { return _core && !_core->killed; }
    bool IsPlaying() const { return IsActive() && _core->playing && !_core->complete; }
    bool IsComplete() const { return _core && _core->complete; }
    bool IsNested() const { return _core && _core->parent; }
    double Duration(bool includeLoops = true) const {
        if (!_core) return 0;
        return includeLoops ? _core->FullDuration() : _core->CycleDuration();
    }
    double Elapsed() const { return _core ? _core->Elapsed() : 0; }
    int CompletedLoops() const { return _core ? _core->CompletedLoops() : 0; }

    Self& SetEase(Ease ease) {
        if (_core) {
            _core->ease = ease;
            _core->customEase = nullptr;
        }
        return Me();
    }
    // A curve of normalised time (0..1 in, progress out).
    Self& SetEase(std::function<float(float)> curve) {
        if (_core) _core->customEase = std::move(curve);
        return Me();
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (_core && !_core->parent) {
            _core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            _core->loopType = type;
        }
        return Me();
    }
    Self& SetAutoKill(bool autoKill = true) {
        if (_core) _core->autoKill = autoKill;
        return Me();
    }
    Self& SetTarget(const Object& target) {
        if (_core) _core->SetTarget(&target);
        return Me();
    }
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        if (_core) {
            if (T* p = target.Get())
                _core->SetTarget(static_cast<const Object*>(p));
            else
                _core->SetTarget(nullptr);  // already gone: killed at its next update
        }
        return Me();
    }
    // true: real time (unaffected by the game clock's cap and the app's pause).
    Self& SetUpdate(bool realtime) {
        if (_core) _core->realtime = realtime;
        return Me();
    }
    Self& SetDelay(double seconds) {
        if (_core && seconds >= 0) _core->delay = seconds;
        return Me();
    }
    Self& SetRelative(bool relative = true) {
        if (_core) _core->relative = relative;
        return Me();
    }
    Self& OnStart(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onStart, std::move(f)); }
    Self& OnPlay(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onPlay, std::move(f)); }
    Self& OnPause(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onPause, std::move(f)); }
    Self& OnUpdate(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onUpdate, std::move(f)); }
    Self& OnStepComplete(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onStepComplete, std::move(f)); }
    Self& OnComplete(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onComplete, std::move(f)); }
    Self& OnKill(std::function<void()> f) { return Set(&Detail::TweenCore::Callbacks::onKill, std::move(f)); }

    void Play() const {
        if (Controllable()) _core->Play();
    }
    void Pause() const {
        if (Controllable()) _core->Pause();
    }
    void TogglePause() const {
        if (!Controllable()) return;
        if (_core->playing)
            _core->Pause();
        else
            _core->Play();
    }
    void Restart() const {
        if (Controllable()) _core->Restart();
    }
    void Complete() const {
        if (Controllable()) {
            _core->Complete();
            if (_core->complete && _core->autoKill) _core->Kill(false);
        }
    }
    void Kill(bool complete = false) const {
        if (Controllable()) _core->Kill(complete);
    }
    // Jumps to `time` (clamped to the tween's length), firing what lies between.
    void Goto(double time, bool andPlay = false) const {
        if (!Controllable()) return;
        _core->GotoTime(time, true);
        if (andPlay) _core->Play();
    }

    Task<> AwaitCompletion(CancellationToken token = {}) const {
        if (!_core) return Task<>::Completed();
        return _core->AwaitCompletion(std::move(token));
    }

    const std::shared_ptr<Detail::TweenCore>& Core() const { return _core; }
    bool operator==(const TweenHandle& o) const { return _core == o._core; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<Detail::TweenCore> _core;

private:
    Self& Me() { return static_cast<Self&>(*this); }
    bool Controllable() const { return _core && !_core->parent; }
    Self& Set(std::function<void()> Detail::TweenCore::Callbacks::*slot, std::function<void()> f) {
        if (_core) _core->callbacks.*slot = std::move(f);
        return Me();
    }
};

class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : TweenHandle(std::move(core)) {}
};

}  // namespace Engine
