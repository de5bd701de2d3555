/*
 * Stores the hover cell, then fires; empty equals empty, so repeated clears stay silent.
 */
#include "game/Input/CellHover.h"

namespace Quorvel::Input {

void CellHover::ChangePosition(std::optional<Engine::Vector2Int> pos) {
    if (pos == _hoverPosition) return;
    _hoverPosition = pos;
    _positionChanged.Fire();
}

}  // namespace Quorvel::Input
