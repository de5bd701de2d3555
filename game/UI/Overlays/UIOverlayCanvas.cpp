/*
 * Awake claims the static reference for the first canvas and passes its loader on; OnDestroy gives
 * the claim up, so a canvas created later can take it.
 */
#include "game/UI/Overlays/UIOverlayCanvas.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/OverlayProvider.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Overlays::UIOverlayCanvas)

namespace Quorvel::UI::Overlays {

Engine::Ref<UIOverlayCanvas> UIOverlayCanvas::_instance;

void UIOverlayCanvas::BindFields(Engine::FieldBinder& f) {
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_loaderOverlay", _loaderOverlay);
}

void UIOverlayCanvas::Awake() {
    // The early return keeps a duplicate from reaching SetLoader, which would put its own loader
    // in place of the first canvas's.
    if (_instance && _instance.Get() != this) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    _instance = Engine::Ref<UIOverlayCanvas>(this);
    Engine::DontDestroyOnLoad(GetSceneObject());
    if (!_overlayProvider) throw std::logic_error("UIOverlayCanvas: _overlayProvider is not set");
    LoaderOverlay* loader = _loaderOverlay.Get();
    if (!loader) throw std::logic_error("UIOverlayCanvas: _loaderOverlay is not set");
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->SetLoader(*loader);
}

void UIOverlayCanvas::OnDestroy() {
    // A duplicate ends here too; without the comparison its destruction would clear the surviving
    // canvas's reference.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Quorvel::UI::Overlays
