#pragma once
// A cell together with its world position (the run home keeps the bridge an animal
// is crossing in one).
#include "engine/Core/Math.h"

namespace Quorvel::Field {

class FieldPosition {
public:
    FieldPosition(Engine::Vector2Int gridPosition, Engine::Vector3 realPosition)
        : _gridPosition(gridPosition), _realPosition(realPosition) {}

    Engine::Vector2Int GridPosition() const { return _gridPosition; }
    Engine::Vector3 RealPosition() const { return _realPosition; }

    bool operator==(const FieldPosition&) const = default;

private:
    Engine::Vector2Int _gridPosition;
    Engine::Vector3 _realPosition;
};

}  // namespace Quorvel::Field
