#pragma once
// One end of a portal pair; the pair itself is the level's PortalSet.
#include "game/Data/Entities/Abstract/FieldObject.h"

namespace Quorvel::Data::Entities {

class Portal : public Abstract::FieldObject {
public:
    Portal() = default;
};

}  // namespace Quorvel::Data::Entities
