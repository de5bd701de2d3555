/*
 * Tracks one held cell and announces its pick and release; a repeated release of that cell fires
 * nothing.
 */
#include "game/Input/PositionPicker.h"

namespace Quorvel::Input {

void PositionPicker::Pick(Engine::Vector2Int pos) {
    _position = pos;
    _pickEvent.Fire(pos);
}

void PositionPicker::Release(Engine::Vector2Int pos) {
    if (!_position || *_position != pos) return;
    _position.reset();
    _releaseEvent.Fire(pos);
}

}  // namespace Quorvel::Input
