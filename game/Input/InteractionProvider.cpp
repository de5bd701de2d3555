/*
 * Creates the interaction service on demand and disposes it with the asset. _levelState must be
 * bound before the first Get, because the service subscribes to the level status while it is being
 * built.
 */
#include "game/Input/InteractionProvider.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionService.h"

ENGINE_REGISTER_ASSET(Quorvel::Input::InteractionProvider)

namespace Quorvel::Input {

void InteractionProvider::BindFields(Engine::FieldBinder& f) { f.Field("_levelState", _levelState); }

std::shared_ptr<Abstract::IInteractionService> InteractionProvider::Get() {
    if (!_service) {
        // Checked before the pointer is dereferenced below. The throw leaves _service empty, so a
        // later Get tries again.
        if (!_levelState) throw std::logic_error(Id() + ": _levelState is not set");
        _service = std::make_shared<InteractionService>(std::make_shared<PositionPicker>(),
                                                        std::make_shared<CellHover>(), *_levelState);
    }
    return _service;
}

void InteractionProvider::OnDisable() {
    if (_service) _service->Dispose();
}

}  // namespace Quorvel::Input
