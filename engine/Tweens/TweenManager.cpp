#include "engine/Tweens/TweenManager.h"

#include <algorithm>

#include "engine/Rx/FrameScheduler.h"

namespace Engine {

TweenManager::TweenManager(FrameLoop& loop) : _loop(loop) {
    _hook = loop.AddHook(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    _loop.RemoveHook(_hook);
    // No tween code runs at shutdown: waiters are dropped (their coroutines are
    // destroyed unresumed) and callbacks released.
    while (!_tweens.empty()) {
        auto tweens = std::move(_tweens);
        _tweens.clear();
        for (auto& t : tweens) {
            t->killed = true;
            t->DropWaiters();
        }
        for (auto& t : tweens) t->Release();
    }
}

TweenManager& TweenManager::Current() {
    return FrameLoop::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<Detail::TweenCore> tween) {
    tween->holdFrame = _loop.FrameCount();
    _tweens.push_back(std::move(tween));
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    int killed = 0;
    auto tweens = _tweens;  // killing runs callbacks, which may make tweens
    for (auto& t : tweens) {
        if (t->killed || t->parent || t->Target() != target) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    auto tweens = _tweens;
    for (auto& t : tweens)
        if (!t->killed && !t->parent) t->Kill(complete);
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->killed && !t->parent; }));
}

void TweenManager::Update() {
    const auto frame = _loop.FrameCount();
    const auto count = _tweens.size();  // tweens made during this phase start next frame
    for (std::size_t i = 0; i < count; ++i) {
        auto tween = _tweens[i];
        if (tween->killed || tween->parent) continue;
        if (tween->TargetGone()) {
            tween->KillSilently();
            continue;
        }
        if (!tween->playing || tween->complete) continue;
        double dt = tween->holdFrame == frame ? 0.0 : (tween->realtime ? _loop.RealDeltaTime() : _loop.DeltaTime());
        double time = tween->Elapsed() + dt;
        // Summed frame times that miss the end by rounding still reach it.
        if (time + FrameScheduler::TimeEpsilon >= tween->FullDuration()) time = tween->FullDuration();
        tween->GotoTime(time, true);
        if (tween->complete && tween->autoKill && !tween->killed) tween->Kill(false);
    }
    // Released after the list is whole again: releasing may run destructors that make tweens.
    std::vector<std::shared_ptr<Detail::TweenCore>> kept, dropped;
    kept.reserve(_tweens.size());
    for (auto& t : _tweens) (t->killed || t->parent ? dropped : kept).push_back(std::move(t));
    _tweens.swap(kept);
    for (auto& t : dropped)
        if (t->killed && !t->parent) t->Release();
    dropped.clear();
}

}  // namespace Engine
