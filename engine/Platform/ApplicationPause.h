#pragma once
// App pause and resume: true when the app goes to the background, false when it
// comes back. Game time stops while the app is paused (FrameLoop::SetAppPaused).
//
// As on the mobile engines this game was first made for, one "false" is published at
// start-up: in the platform-events phase of the frame after the first scene load, so
// that whatever subscribed while that scene was created sees it. Services that skip
// the first notice (the play-time tracker) skip that one and never a real pause.
// Further notices are published only when the state changes.
//
// Per-run state of the frame loop: a test that builds a new FrameLoop starts clean.
#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Subject.h"

namespace Engine {

class SceneManager;

class ApplicationPause {
public:
    explicit ApplicationPause(FrameLoop& loop);
    ~ApplicationPause();
    ApplicationPause(const ApplicationPause&) = delete;
    ApplicationPause& operator=(const ApplicationPause&) = delete;

    // The service of the current loop.
    static ApplicationPause& Current();

    // Shortcuts onto the current loop's service.
    static Observable<bool> OnApplicationPause() { return Current().Stream(); }
    static void Notify(bool paused) { Current().Publish(paused); }

    Observable<bool> Stream() const { return _subject.AsObservable(); }
    void Publish(bool paused);
    bool IsPaused() const { return _paused; }
    bool StartupNoticeSent() const { return _startupSent; }

private:
    void OnPlatformEvents();

    FrameLoop& _loop;
    Subject<bool> _subject;
    FrameLoop::HookId _hook = 0;
    bool _paused = false;
    bool _sceneSeen = false;
    bool _startupSent = false;
    std::uint64_t _sceneLoadedToken = 0;
    SceneManager* _scenes = nullptr;
};

}  // namespace Engine
