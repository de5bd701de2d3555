/*
 * Adds the collecting kind to the template binding inherited from the base.
 */
#include "game/Data/Entities/CollectableItem.h"

#include "engine/Core/TypeRegistry.h"
#include "game/Data/Entities/Animal.h"

namespace Quorvel::Data::Entities {

void CollectableItem::BindFields(Engine::FieldBinder& f) {
    FieldObject::BindFields(f);
    // A pointer to a separate kind asset, which the item neither creates nor deletes.
    f.Field("Animal", _animal);
}

}  // namespace Quorvel::Data::Entities

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::CollectableItem, "CollectableItem")
