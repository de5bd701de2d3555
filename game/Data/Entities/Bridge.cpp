#include "game/Data/Entities/Bridge.h"

#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Entities {

void Bridge::BindFields(Engine::FieldBinder& f) {
    // The override replaces the base binding, so without this call the template would not be
    // bound.
    FieldObject::BindFields(f);
    f.Field("IsVertical", _isVertical);
}

}  // namespace Quorvel::Data::Entities

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Bridge, "Bridge")
