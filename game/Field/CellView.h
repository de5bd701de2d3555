#pragma once
// The component of the cell template. It carries the cell's grid Position, which the
// touch reader reads back from a touched cell (the cell root holds the collider and
// the tag "Cell").
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Quorvel::Field {

class CellView : public Engine::Component {
public:
    Engine::Vector2Int Position() const { return _position; }
    void Setup(Engine::Vector2Int pos) { _position = pos; }

private:
    Engine::Vector2Int _position;
};

}  // namespace Quorvel::Field
