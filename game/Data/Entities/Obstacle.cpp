/*
 * Registers Obstacle with the engine as an asset type named "Obstacle".
 */
#include "game/Data/Entities/Obstacle.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Obstacle, "Obstacle")
