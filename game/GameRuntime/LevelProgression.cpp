#include "game/GameRuntime/LevelProgression.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::LevelProgression)

namespace Quorvel::GameRuntime {

void LevelProgression::Reset() {
    _resetLevel.OnNext(Engine::Unit{});
    _levelLifetime.Reset();
}

void LevelProgression::OnDisable() { _levelLifetime.Dispose(); }

}  // namespace Quorvel::GameRuntime
