#pragma once
// The state shared by every tween and sequence. Time model: a tween's local time runs
// from 0 to FullDuration() = delay + cycle * loops; GotoTime moves it there, applying
// values and firing the callbacks on the way. Top-level tweens are driven by the
// TweenManager, nested ones by their parent sequence.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "engine/Tweens/Ease.h"

namespace Engine {

// Restart jumps back to the start at each loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

namespace Detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore();

    // Settings.
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;
    bool autoKill = true;
    bool realtime = false;
    bool relative = false;

    struct Callbacks {
        std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
    } callbacks;

    // Kill-by-target identity and liveness: a tween whose target is gone is killed
    // silently, before it touches anything.
    void SetTarget(const Object* target);
    const Object* Target() const { return _target; }
    bool TargetGone() const { return _hasTarget && (!_targetAlive || !*_targetAlive); }

    // State.
    bool playing = true;
    bool killed = false;
    bool complete = false;
    SequenceCore* parent = nullptr;  // set while nested; the parent owns this
    std::int64_t holdFrame = -1;     // no time passes for it in this frame (created, restarted, resumed)

    virtual double CycleDuration() const = 0;
    double FullDuration() const;  // infinity for endless loops
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }
    float EaseAt(float t) const;

    // Moves to local time `time`. Callbacks fire only when `fire` is set (and never
    // on the way backwards inside a sequence).
    void GotoTime(double time, bool fire);
    // Back to the start state: values at their start, loops and completion reset.
    void Rewind();
    void Play();
    void Pause();
    void Restart();
    void Complete();
    // Ends it: completed first when asked, then onKill; waiters end cancelled unless
    // it completed.
    void Kill(bool completeFirst);
    // The target is gone: no callback, no value; waiters end cancelled.
    void KillSilently();
    // Drops callbacks and children (breaking any cycle through them); the manager
    // calls it when it lets go of a killed tween, outside every callback.
    virtual void Release();
    // At shutdown: waiters are dropped without resuming anyone.
    void DropWaiters();

    Task<> AwaitCompletion(CancellationToken token);

protected:
    virtual void Startup() {}
    // `position` is the un-eased time within cycle `cycle`, 0..CycleDuration().
    virtual void Apply(double position, int cycle, bool fire) = 0;
    virtual void RewindContent() = 0;
    virtual void KillChildren() {}

    void Fire(std::function<void()>& callback, const char* what);
    bool StartupDone() const { return _startupDone; }

private:
    struct Waiter;
    void ReachEnd(bool fire);
    void ResolveWaiters(bool succeeded);

    const Object* _target = nullptr;
    std::shared_ptr<bool> _targetAlive;
    bool _hasTarget = false;
    double _elapsed = 0;
    int _completedLoops = 0;
    int _cycle = 0;
    bool _startupDone = false;
    bool _startFired = false;
    std::vector<std::shared_ptr<Waiter>> _waiters;
};

}  // namespace Detail
}  // namespace Engine
