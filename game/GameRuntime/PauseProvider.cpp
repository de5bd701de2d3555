/*
 * Builds the pause service on the first Get and hands every later caller the same instance, so all
 * share one flag.
 */
#include "game/GameRuntime/PauseProvider.h"

#include "engine/Core/TypeRegistry.h"
#include "game/GameRuntime/PauseService.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::PauseProvider)

namespace Quorvel::GameRuntime {

std::shared_ptr<Abstract::IPauseService> PauseProvider::Get() {
    if (!_service) _service = std::make_shared<PauseService>();
    return _service;
}

}  // namespace Quorvel::GameRuntime
