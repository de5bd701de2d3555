/*
 * Binds the template pointer that the placeable objects share; derived classes extend this binding
 * with their own fields.
 */
#include "game/Data/Entities/Abstract/FieldObject.h"

#include "engine/Core/Template.h"

namespace Quorvel::Data::Entities::Abstract {

void FieldObject::BindFields(Engine::FieldBinder& f) {
    f.Field("Template", _template);
}

}  // namespace Quorvel::Data::Entities::Abstract
