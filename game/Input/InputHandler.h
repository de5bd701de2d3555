#pragma once
// The touch reader: once per frame, while exactly one finger is down, finds the
// cell under it (the topmost collider tagged "Cell", read through its CellView) and
// drives the pressed cell and the hover cell. It knows nothing of paths or locks.
//
// A touch that begins on a cell presses it; every frame the touch moves makes the
// cell under the finger the hover cell (the pressed cell included); when the touch
// ends or is cancelled over a cell, when no single touch is left, or when a second
// finger comes down, the cell on which the touch began is released and then the
// hover cell cleared. Two choices of ours on top of that:
//   - a touch that begins clears the hover cell first, on a cell or not, and a
//     release clears it even when nothing was pressed, so a hover left over from a
//     touch that began off the field never swallows the first move of the next drag;
//   - a touch that begins while a pressed cell is still held (the previous finger
//     was lifted off the field and a new one came down at once) releases that cell
//     first, so no gesture ends without its release.
// Runs in the per-frame stream, at the wait update point of each frame; destroying
// the reader ends that subscription (its scope disposes with it). It shares the
// pressed-cell and hover-cell pair with the interaction service, so either may go
// first.
#include <memory>
#include <optional>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "game/Abstract/Lifetime.h"
#include "game/Input/CellHover.h"
#include "game/Input/PositionPicker.h"

namespace Engine {
class Camera;
}

namespace Quorvel::Input {

class InputHandler : public Quorvel::Abstract::Lifetime {
public:
    InputHandler(Engine::Ref<Engine::Camera> camera, std::shared_ptr<PositionPicker> picker,
                 std::shared_ptr<CellHover> hover);

    // One frame's step; the per-frame subscription calls it.
    void ProcessInput();

private:
    void ProcessTouchInput();
    std::optional<Engine::Vector2Int> CellUnder(Engine::Vector2 screenPosition) const;
    void Release();

    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<PositionPicker> _picker;
    std::shared_ptr<CellHover> _hover;
    std::optional<Engine::Vector2Int> _startPosition;
};

}  // namespace Quorvel::Input
