#pragma once
// The loader's canvas in the start scene: the run's single instance, kept across
// scene loads. When created it hands the loader to the overlay service, which from
// then on counts an overlay as up. A second canvas (a later scene with one) destroys
// its own object at once and leaves the run's loader in place.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Quorvel::UI::Overlays {

class LoaderOverlay;
class OverlayProvider;

class UIOverlayCanvas : public Engine::Component {
public:
    static UIOverlayCanvas* Instance() { return _instance.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    OverlayProvider* _overlayProvider = nullptr;
    Engine::Ref<LoaderOverlay> _loaderOverlay;
    static Engine::Ref<UIOverlayCanvas> _instance;
};

}  // namespace Quorvel::UI::Overlays
