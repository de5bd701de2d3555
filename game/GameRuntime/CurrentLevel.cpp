/*
 * Registers the current-level asset type; its methods are inline in the header.
 */
#include "game/GameRuntime/CurrentLevel.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::CurrentLevel)
