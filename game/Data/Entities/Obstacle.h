#pragma once
// An obstacle takes its cell out of play; without a template it draws nothing and
// still blocks.
#include "game/Data/Entities/Abstract/FieldObject.h"

namespace Quorvel::Data::Entities {

class Obstacle : public Abstract::FieldObject {
public:
    Obstacle() = default;
};

}  // namespace Quorvel::Data::Entities
