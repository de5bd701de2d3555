#pragma once
// Asset base of the placeable objects (bridges, collectables, fences, obstacles,
// portals): each carries the template that shows it.
#include "engine/Core/FieldBinder.h"
#include "game/Data/Entities/Abstract/FieldEntity.h"
#include "game/Data/Entities/Abstract/IFieldObject.h"

namespace Quorvel::Data::Entities::Abstract {

class FieldObject : public FieldEntity, public IFieldObject {
public:
    Engine::Template* Template() const override { return _template; }
    void BindFields(Engine::FieldBinder& f) override;

protected:
    FieldObject() = default;
    virtual void SetTemplate(Engine::Template* value) { _template = value; }

private:
    Engine::Template* _template = nullptr;
};

}  // namespace Quorvel::Data::Entities::Abstract
