/*
 * Switches the overlay's object off after a hide, so the service's ActiveInHierarchy check then
 * skips it.
 */
#include "game/UI/Overlays/BackgroundOverlay.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Overlays::BackgroundOverlay)

namespace Quorvel::UI::Overlays {

Engine::Task<> BackgroundOverlay::OnHidden() {
    GetSceneObject().SetActive(false);
    co_return;
}

}  // namespace Quorvel::UI::Overlays
