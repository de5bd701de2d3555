#pragma once
// The background's canvas, in the level scene: the run's single instance, kept
// across scene loads. When created it hands the background to the overlay service
// and, after every scene load, makes the new scene's main camera its render camera
// (the scene-loaded notification comes after the new scene's creation callbacks, so
// that camera exists; its own scene's load is the first it hears). A second canvas,
// in every later level scene, destroys its own object at once and leaves the run's
// background in place.
#include <optional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Canvas;
class Scene;
}  // namespace Engine

namespace Quorvel::UI::Overlays {

class BackgroundOverlay;
class OverlayProvider;

class BackgroundOverlayCanvas : public Engine::Component {
public:
    static BackgroundOverlayCanvas* Instance() { return _instance.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCamera(Engine::Scene& scene);

    Engine::Ref<Engine::Canvas> _canvas;
    OverlayProvider* _overlayProvider = nullptr;
    Engine::Ref<BackgroundOverlay> _backgroundOverlay;
    std::optional<Engine::CallbackList<Engine::Scene&>::Token> _sceneLoaded;
    static Engine::Ref<BackgroundOverlayCanvas> _instance;
};

}  // namespace Quorvel::UI::Overlays
