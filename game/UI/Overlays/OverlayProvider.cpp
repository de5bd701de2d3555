/*
 * Gives each caller the same overlay service, so canvases and screens share one flag and one set
 * of overlays. _levelState must be bound before the first Get; OnDisable has nothing to dispose if
 * Get was never called.
 */
#include "game/UI/Overlays/OverlayProvider.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Overlays/OverlayService.h"

ENGINE_REGISTER_ASSET(Quorvel::UI::Overlays::OverlayProvider)

namespace Quorvel::UI::Overlays {

void OverlayProvider::BindFields(Engine::FieldBinder& f) { f.Field("_levelState", _levelState); }

std::shared_ptr<Abstract::IOverlayService> OverlayProvider::Get() {
    if (!_service) {
        if (!_levelState) throw std::logic_error(Id() + ": _levelState is not set");
        _service = std::make_shared<OverlayService>(*_levelState);
    }
    return _service;
}

void OverlayProvider::OnDisable() {
    if (_service) _service->Dispose();
}

}  // namespace Quorvel::UI::Overlays
