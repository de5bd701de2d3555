#pragma once
// The one place where the rest of the game gets the world position of a field cell:
// it forwards to the current level's field view, which registers itself on creation.
#include "engine/Core/Math.h"

namespace Quorvel::Field {
class FieldView;
}

namespace Quorvel::Field::Abstract {

class IPositionService {
public:
    virtual ~IPositionService() = default;
    // Replaces the held field view; each level's field view calls it when created.
    virtual void SetFieldView(FieldView& fieldView) = 0;
    // The cell's world position. Ask only once a field view has registered and had
    // its first frame.
    virtual Engine::Vector3 GetPosition(Engine::Vector2Int cellPosition) const = 0;
};

}  // namespace Quorvel::Field::Abstract
