/*
 * Keeps one background canvas alive across scene loads and points it at each new scene's camera.
 * Awake settles which instance stays, hands its overlay to the service and subscribes to scene
 * loads; OnDestroy undoes the subscription and the static reference.
 */
#include "game/UI/Overlays/BackgroundOverlayCanvas.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "game/UI/Overlays/BackgroundOverlay.h"
#include "game/UI/Overlays/OverlayProvider.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Overlays::BackgroundOverlayCanvas)

namespace Quorvel::UI::Overlays {

Engine::Ref<BackgroundOverlayCanvas> BackgroundOverlayCanvas::_instance;

void BackgroundOverlayCanvas::BindFields(Engine::FieldBinder& f) {
    f.Field("_canvas", _canvas);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_backgroundOverlay", _backgroundOverlay);
}

void BackgroundOverlayCanvas::Awake() {
    // A duplicate returns before it registers anything, so the service keeps the first background
    // and the duplicate's OnDestroy has nothing to detach.
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    _instance = Engine::Ref<BackgroundOverlayCanvas>(this);
    Engine::DontDestroyOnLoad(GetSceneObject());
    if (!_overlayProvider) throw std::logic_error("BackgroundOverlayCanvas: _overlayProvider is not set");
    BackgroundOverlay* background = _backgroundOverlay.Get();
    if (!background) throw std::logic_error("BackgroundOverlayCanvas: _backgroundOverlay is not set");
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->SetBackground(*background);
    // The callback captures a raw this, so it must be detached in OnDestroy before the component
    // goes.
    _sceneLoaded = Engine::SceneManager::Current().SceneLoaded().Attach([this](Engine::Scene& scene) { SetCamera(scene); });
}

void BackgroundOverlayCanvas::SetCamera(Engine::Scene&) {
    // Looked up anew on each load, since this canvas outlives the scene whose camera it used
    // before.
    if (Engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(Engine::Camera::Main());
}

void BackgroundOverlayCanvas::OnDestroy() {
    if (_sceneLoaded) Engine::SceneManager::Current().SceneLoaded().Detach(*_sceneLoaded);
    _sceneLoaded.reset();
    // Only the kept instance clears the reference; a duplicate being destroyed must leave it
    // alone.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Quorvel::UI::Overlays
