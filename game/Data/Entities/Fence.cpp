/*
 * Binds the inherited template, then the closed side, which is Top in a newly constructed fence.
 */
#include "game/Data/Entities/Fence.h"

#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Entities {

void Fence::BindFields(Engine::FieldBinder& f) {
    FieldObject::BindFields(f);
    f.Field("Side", _side);
}

}  // namespace Quorvel::Data::Entities

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Fence, "Fence")
