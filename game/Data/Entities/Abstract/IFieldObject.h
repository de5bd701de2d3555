#pragma once
// A placeable object shown by a scene object made from its template.
#include "game/Data/Entities/Abstract/IFieldEntity.h"

namespace Engine {
class Template;
}

namespace Quorvel::Data::Entities::Abstract {

class IFieldObject : public virtual IFieldEntity {
public:
    // The template of the scene object that shows the object; may be null.
    virtual Engine::Template* Template() const = 0;
};

}  // namespace Quorvel::Data::Entities::Abstract
