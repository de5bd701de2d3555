/*
 * Tracks the loader and the background, and keeps one flag that tells whether an overlay is up.
 * The canvases register their overlays first; show and hide calls then start a transition and pass
 * it to SetFlagAfter, which changes the flag when that transition ends. The constructor also
 * subscribes to the level status, so each Started hides the overlays that are still active.
 */
#include "game/UI/Overlays/OverlayService.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Overlays/BackgroundOverlay.h"
#include "game/UI/Overlays/LoaderOverlay.h"

namespace Quorvel::UI::Overlays {

namespace {

// Awaits one transition, then sets the flag, unless the transition was cancelled (the
// await rethrows and Forget ends it silently) or the service has been disposed since.
Engine::Task<> SetFlagAfter(Engine::Task<> transition, std::shared_ptr<Engine::ReactiveProperty<bool>> flag,
                            Engine::CancellationToken serviceToken, bool value) {
    // The arguments are held by value in the coroutine, so the flag outlives the service if a
    // transition is still running when the service is destroyed.
    co_await std::move(transition);
    if (serviceToken.IsCancellationRequested()) co_return;
    flag->SetValue(value);
}

}  // namespace

OverlayService::OverlayService(GameRuntime::LevelState& levelState)
    : _isOverlayEnabled(std::make_shared<Engine::ReactiveProperty<bool>>(false)) {
    Extensions::AddTo(levelState.State()
                          .AsObservable()
                          .Where([](const GameRuntime::LevelStatus& s) { return s == GameRuntime::LevelStatus::Started; })
                          .Subscribe([this](const GameRuntime::LevelStatus&) { HandleGameStarted(); }),
                      *this);
}

// The qualified call runs Lifetime's own Dispose without virtual dispatch. It must happen here at
// the latest, because the status handler captures a raw this.
OverlayService::~OverlayService() { Lifetime::Dispose(); }

void OverlayService::SetBackground(BackgroundOverlay& backgroundOverlay) {
    _background = Engine::Ref<BackgroundOverlay>(&backgroundOverlay);
}

void OverlayService::SetLoader(LoaderOverlay& loader) {
    _loader = Engine::Ref<LoaderOverlay>(&loader);
    // Set directly, without a transition, because the loader is already showing when it is handed
    // over.
    _isOverlayEnabled->SetValue(true);
}

void OverlayService::ShowBackground() {
    BackgroundOverlay* background = _background.Get();
    if (!background) {
        // The level scene carries the background canvas; without it there is nothing to dim with.
        Engine::Log::Error("ShowBackground: no background overlay has been handed over (is the background canvas in the scene?)");
        return;
    }
    // Needed before each show, because the overlay deactivates its object at the end of a hide.
    background->GetSceneObject().SetActive(true);
    SetFlagAfter(background->Show(), _isOverlayEnabled, GetLifetimeToken(), true).Forget();
}

void OverlayService::HideBackground() {
    BackgroundOverlay* background = _background.Get();
    // Silent, unlike ShowBackground: with no background there is nothing to hide.
    if (!background) return;
    SetFlagAfter(background->Hide(), _isOverlayEnabled, GetLifetimeToken(), false).Forget();
}

Engine::Task<> OverlayService::ShowPolicy() {
    LoaderOverlay* loader = _loader.Get();
    // This method is not a coroutine, so the error is thrown straight at the caller and not
    // through the returned task.
    if (!loader) throw std::logic_error("ShowPolicy: no loader overlay has been handed over (is the loader canvas in the start scene?)");
    return loader->ShowPolicy();
}

void OverlayService::HandleGameStarted() {
    // After its first hide the loader's object is inactive, so later Started signals pass it by
    // and deal only with the background.
    if (LoaderOverlay* loader = _loader.Get(); loader && loader->GetSceneObject().ActiveInHierarchy())
        SetFlagAfter(loader->Hide(), _isOverlayEnabled, GetLifetimeToken(), false).Forget();
    if (BackgroundOverlay* background = _background.Get(); background && background->GetSceneObject().ActiveInHierarchy())
        HideBackground();
}

}  // namespace Quorvel::UI::Overlays
