#pragma once
// Runs every top-level tween in the frame loop's Tweens phase (phase 7), on game time
// (or real time for tweens set so), in the order they were made. A tween made in a
// frame starts in that frame's Tweens phase without advancing (it reads its start
// values and applies them); from the next frame on it advances by each frame's time.
// Likewise no time passes in the frame of a Restart or of a Play after a pause.
// Completed tweens are killed unless auto-kill is off; killed tweens are dropped at
// the end of the phase. A tween whose target is gone is killed silently.
// Per-run state: a service of the frame loop (FrameLoop::Service<TweenManager>()).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Tweens/Detail/TweenCore.h"
#include "engine/Tweens/Ease.h"

namespace Engine {

class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();

    // The ease of tweens that name none; sequences are Linear unless set.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Registers a new top-level tween (called by the factories).
    void Add(std::shared_ptr<Detail::TweenCore> tween);

    // Kills the live top-level tweens with this target; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Live top-level tweens (playing or paused).
    std::size_t ActiveCount() const;

    FrameLoop& Loop() const { return _loop; }

private:
    void Update();

    FrameLoop& _loop;
    FrameLoop::HookId _hook = 0;
    Ease _defaultEase = Ease::OutQuad;
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
};

}  // namespace Engine
