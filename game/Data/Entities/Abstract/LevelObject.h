#pragma once
// A field object placed on a cell: the shared asset and the cell. Records are owned
// by the level that lists them; the asset is shared by every level that uses it.
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Math.h"
#include "game/Data/Entities/Abstract/ILevelObject.h"

namespace Quorvel::Data::Entities::Abstract {

template <class T>
class LevelObject : public ILevelObject<T> {
public:
    T* FieldObj() const override { return _fieldObj; }
    Engine::Vector2Int Position() const override { return _position; }

    void BindFields(Engine::FieldBinder& f) {
        f.Field("FieldObj", _fieldObj);
        f.Field("Position", _position);
    }

protected:
    LevelObject() = default;
    // Authoring: the running game never places objects.
    LevelObject(T* fieldObj, Engine::Vector2Int position) : _fieldObj(fieldObj), _position(position) {}

    void SetFieldObj(T* value) { _fieldObj = value; }
    void SetPosition(Engine::Vector2Int value) { _position = value; }

private:
    T* _fieldObj = nullptr;
    Engine::Vector2Int _position;
};

}  // namespace Quorvel::Data::Entities::Abstract
