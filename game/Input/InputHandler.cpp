/*
 * Turns each frame's touch state into changes of two shared objects, the pressed cell and the
 * hover cell. The constructor ties ProcessInput to the per-frame stream, and CellUnder maps the
 * finger to a cell. _startPosition carries the pressed cell from frame to frame, so a release
 * names the cell where the touch began, not where it ended.
 */
#include "game/Input/InputHandler.h"

#include <stdexcept>

#include "engine/Input/Collider2D.h"
#include "engine/Input/Input.h"
#include "engine/Input/Physics2D.h"
#include "engine/Render/Camera.h"
#include "engine/Rx/Observables.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Field/CellView.h"

namespace Quorvel::Input {

namespace {
constexpr const char* CellTag = "Cell";
}

InputHandler::InputHandler(Engine::Ref<Engine::Camera> camera, std::shared_ptr<PositionPicker> picker,
                           std::shared_ptr<CellHover> hover)
    : _camera(std::move(camera)), _picker(std::move(picker)), _hover(std::move(hover)) {
    // Both are used unchecked later, so a missing one is refused before the subscription exists.
    // An empty camera is allowed: no cell is found then.
    if (!_picker) throw std::invalid_argument("picker");
    if (!_hover) throw std::invalid_argument("hover");
    Extensions::AddTo(Engine::Observables::EveryUpdate().Subscribe([this](const Engine::Unit&) { ProcessInput(); }),
                      *this);
}

void InputHandler::ProcessInput() { ProcessTouchInput(); }

void InputHandler::ProcessTouchInput() {
    // With no finger down this runs every frame, but the repeats are silent: nothing is pressed
    // and the hover is already empty.
    if (Engine::Input::TouchCount() != 1) {
        Release();
        return;
    }
    const auto touch = Engine::Input::GetTouch(0);
    // A new touch ends a gesture still held and clears the hover, on a cell or not.
    if (touch.phase == Engine::TouchPhase::Began) Release();

    const auto cell = CellUnder(touch.position);
    // Off the cells the hover keeps its last cell. A touch that ends here is released by the next
    // frame without exactly one touch, or by the next Began.
    if (!cell) return;

    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            _startPosition = cell;
            _picker->Pick(*cell);
            break;
        case Engine::TouchPhase::Moved:
            _hover->ChangePosition(cell);
            break;
        case Engine::TouchPhase::Stationary:
            break;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            Release();
            break;
    }
}

std::optional<Engine::Vector2Int> InputHandler::CellUnder(Engine::Vector2 screenPosition) const {
    if (!_camera) return std::nullopt;
    const auto world = _camera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0));
    // Only the topmost collider counts: anything else above a cell hides it.
    auto* collider = Engine::Physics2D::OverlapPoint(world.XY());
    if (!collider) return std::nullopt;
    auto& object = collider->GetSceneObject();
    if (!object.CompareTag(CellTag)) return std::nullopt;
    auto* cell = object.GetComponent<Field::CellView>();
    if (!cell) return std::nullopt;
    return cell->Position();
}

void InputHandler::Release() {
    // The pressed cell goes first, so the release is seen while the hover still
    // holds its last cell.
    if (_startPosition) {
        const auto start = *_startPosition;
        // Cleared before the picker is told, so a nested Release would not release the same cell
        // twice.
        _startPosition.reset();
        _picker->Release(start);
    }
    _hover->ChangePosition(std::nullopt);
}

}  // namespace Quorvel::Input
