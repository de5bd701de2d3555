/*
 * The registry is made on the first Get, and later calls share that same instance.
 */
#include "game/UI/UIProvider.h"

#include "engine/Core/TypeRegistry.h"
#include "game/UI/UIService.h"

ENGINE_REGISTER_ASSET(Quorvel::UI::UIProvider)

namespace Quorvel::UI {

std::shared_ptr<Abstract::IUIService> UIProvider::Get() {
    if (!_service) _service = std::make_shared<UIService>();
    return _service;
}

}  // namespace Quorvel::UI
