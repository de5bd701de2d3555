#pragma once
// Marker of everything that can be placed on a field.

namespace Quorvel::Data::Entities::Abstract {

class IFieldEntity {
public:
    virtual ~IFieldEntity() = default;
};

}  // namespace Quorvel::Data::Entities::Abstract
