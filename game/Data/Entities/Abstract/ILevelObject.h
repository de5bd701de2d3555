#pragma once
// A field object placed on one cell of a level.
#include "engine/Core/Math.h"

namespace Quorvel::Data::Entities::Abstract {

template <class T>
class ILevelObject {
public:
    virtual ~ILevelObject() = default;
    virtual T* FieldObj() const = 0;
    virtual Engine::Vector2Int Position() const = 0;
};

}  // namespace Quorvel::Data::Entities::Abstract
