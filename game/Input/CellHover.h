#pragma once
// The hover cell of one gesture: the cell the finger is over while it moves. The
// event carries nothing; handlers read HoverPosition, which is already updated.
#include <optional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Math.h"

namespace Quorvel::Input {

class CellHover {
public:
    using ChangeEvent = Engine::CallbackList<>;

    CellHover() = default;
    CellHover(const CellHover&) = delete;
    CellHover& operator=(const CellHover&) = delete;

    const std::optional<Engine::Vector2Int>& HoverPosition() const { return _hoverPosition; }

    // Raises PositionChanged only when the value really changes (empty included).
    void ChangePosition(std::optional<Engine::Vector2Int> pos);

    ChangeEvent& PositionChanged() { return _positionChanged; }

private:
    std::optional<Engine::Vector2Int> _hoverPosition;
    ChangeEvent _positionChanged;
};

}  // namespace Quorvel::Input
