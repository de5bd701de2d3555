/*
 * Publishes pause changes plus a single start-up "false". The SceneLoaded handler only raises a
 * flag; the platform-events hook later sees it and sends the notice.
 */
#include "engine/Platform/ApplicationPause.h"

#include "engine/Core/SceneObject.h"  // Scene.h needs it complete
#include "engine/Core/SceneManager.h"

namespace Engine {

ApplicationPause::ApplicationPause(FrameLoop& loop) : _loop(loop) {
    _hook = _loop.AddHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
    _scenes = &_loop.Service<SceneManager>();
    _sceneLoadedToken = _scenes->SceneLoaded().Attach([this](Scene&) { _sceneSeen = true; });
}

ApplicationPause::~ApplicationPause() {
    _loop.RemoveHook(_hook);
    // Services are destroyed newest first and the scene manager is older than us.
    _scenes->SceneLoaded().Detach(_sceneLoadedToken);
}

ApplicationPause& ApplicationPause::Current() { return FrameLoop::Current().Service<ApplicationPause>(); }

void ApplicationPause::Publish(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    // The flag and the loop are updated before publishing, so a subscriber that checks IsPaused
    // sees the new state.
    _loop.SetAppPaused(paused);
    _subject.OnNext(paused);
}

void ApplicationPause::OnPlatformEvents() {
    if (_startupSent || !_sceneSeen) return;
    _startupSent = true;
    _subject.OnNext(false);
}

}  // namespace Engine
