#pragma once
// Asset base of everything placeable: animal kinds and field objects.
#include "engine/Core/Asset.h"
#include "game/Data/Entities/Abstract/IFieldEntity.h"

namespace Quorvel::Data::Entities::Abstract {

class FieldEntity : public Engine::Asset, public virtual IFieldEntity {
protected:
    FieldEntity() = default;
};

}  // namespace Quorvel::Data::Entities::Abstract
