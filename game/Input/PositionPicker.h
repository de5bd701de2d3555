#pragma once
// The pressed cell of one gesture: the cell on which it began. The touch reader
// drives the run-wide pair; the hint builds a pair of its own and drives it by
// script. The value is stored before the event fires, so handlers read the new
// state from the object itself.
#include <optional>

#include "engine/Core/CallbackList.h"
#include "engine/Core/Math.h"

namespace Quorvel::Input {

class PositionPicker {
public:
    using CellEvent = Engine::CallbackList<Engine::Vector2Int>;

    PositionPicker() = default;
    PositionPicker(const PositionPicker&) = delete;
    PositionPicker& operator=(const PositionPicker&) = delete;

    const std::optional<Engine::Vector2Int>& Position() const { return _position; }

    // Replaces whatever cell is held, without a release, then raises PickEvent.
    void Pick(Engine::Vector2Int pos);
    // Only a release of the held cell counts; anything else is ignored silently.
    void Release(Engine::Vector2Int pos);

    CellEvent& PickEvent() { return _pickEvent; }
    CellEvent& ReleaseEvent() { return _releaseEvent; }

private:
    std::optional<Engine::Vector2Int> _position;
    CellEvent _pickEvent;
    CellEvent _releaseEvent;
};

}  // namespace Quorvel::Input
