#pragma once
// The frame loop: one thread, twelve phases per frame, in this order:
//
//   1 PlatformEvents  window, app pause/resume, touches, keys
//   2 Clocks          real time += wall time; game time += the same, capped at
//                     MaxGameDelta per frame and frozen while the app is paused
//   3 SceneLoad       a scene load requested in an earlier frame
//   4 FirstFrame      Start of components created since the last frame
//   5 WaitUpdate      due delays, frame yields, wait-until polls, intervals,
//                     per-frame streams, time-based stream operators
//   6 Update          component updates
//   7 Tweens
//   8 Animators
//   9 LateUpdate
//  10 Render
//  11 EndOfFrame      end-of-frame waits
//  12 Destroy         deferred destroys
//
// Modules plug into a phase with AddHook; hooks of one phase run in the order they
// were added. Per-run state of a module (task scheduler, tween manager, scene
// manager…) lives in a service of the loop (Service<T>()), so a test that builds a
// fresh FrameLoop starts from a clean engine. One loop is current at a time: the
// most recently constructed one that is still alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/Core/Clock.h"

namespace Engine {

enum class FramePhase {
    PlatformEvents,
    Clocks,
    SceneLoad,
    FirstFrame,
    WaitUpdate,
    Update,
    Tweens,
    Animators,
    LateUpdate,
    Render,
    EndOfFrame,
    Destroy,
    Count
};

const char* ToString(FramePhase phase);

class FrameLoop {
public:
    static constexpr double MaxGameDelta = 1.0 / 3.0;

    // The loop reads the clock it is given; it does not own it.
    explicit FrameLoop(IClock& clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The current loop; throws std::logic_error when none exists.
    static FrameLoop& Current();
    static bool HasCurrent();

    using Hook = std::function<void()>;
    using HookId = std::uint64_t;
    HookId AddHook(FramePhase phase, Hook hook);
    void RemoveHook(HookId id);

    // Runs when the loop is destroyed, before any service is: newest first. Modules
    // use it to run their shutdown callbacks while every service still exists.
    void AddShutdownHook(Hook hook);

    // Runs one whole frame. An exception escaping a hook is logged and the frame goes on.
    void RunFrame();

    // Per-run module state, created on first use with T(FrameLoop&) and destroyed,
    // newest first, when the loop is destroyed.
    template <typename T>
    T& Service() {
        auto key = std::type_index(typeid(T));
        for (auto& s : _services)
            if (s.type == key) return *static_cast<T*>(s.ptr.get());
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        _services.push_back({key, std::shared_ptr<void>(owned, owned.get())});
        return ref;
    }

    // Clocks, as of this frame's Clocks phase.
    double Time() const { return _gameTime; }
    double DeltaTime() const { return _gameDelta; }
    double RealTime() const { return _realTime; }
    double RealDeltaTime() const { return _realDelta; }
    std::int64_t FrameCount() const { return _frameCount; }
    FramePhase CurrentPhase() const { return _phase; }
    bool InFrame() const { return _inFrame; }

    // Game time stops while the app is in the background.
    void SetAppPaused(bool paused) { _appPaused = paused; }
    bool IsAppPaused() const { return _appPaused; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Set by the platform layer when the window is closed.
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

private:
    struct HookEntry {
        HookId id;
        FramePhase phase;
        Hook hook;
    };
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> ptr;
    };

    void AdvanceClocks();

    IClock& _clock;
    FrameLoop* _previous = nullptr;
    std::vector<HookEntry> _hooks;
    std::vector<Hook> _shutdownHooks;
    std::vector<ServiceEntry> _services;
    HookId _nextHook = 1;
    double _lastWall = 0;
    double _gameTime = 0, _gameDelta = 0, _realTime = 0, _realDelta = 0;
    std::int64_t _frameCount = 0;
    FramePhase _phase = FramePhase::Count;
    bool _inFrame = false;
    bool _appPaused = false;
    bool _quit = false;
    int _targetFrameRate = 60;
};

// Static shortcuts onto the current loop, for code that reads time often.
namespace Time {
inline float DeltaTime() { return static_cast<float>(FrameLoop::Current().DeltaTime()); }
inline float UnscaledDeltaTime() { return static_cast<float>(FrameLoop::Current().RealDeltaTime()); }
inline double GameTime() { return FrameLoop::Current().Time(); }
inline double RealtimeSinceStartup() { return FrameLoop::Current().RealTime(); }
inline std::int64_t FrameCount() { return FrameLoop::Current().FrameCount(); }
}  // namespace Time

}  // namespace Engine
