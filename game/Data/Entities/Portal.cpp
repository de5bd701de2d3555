/*
 * Registers Portal with the engine as an asset type named "Portal".
 */
#include "game/Data/Entities/Portal.h"

#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Portal, "Portal")
