/*
 * Forwards cell position queries to the registered field view. SetFieldView must come before the
 * first GetPosition, and a later call replaces the earlier view.
 */
#include "game/Field/PositionService.h"

#include <stdexcept>

#include "game/Field/FieldView.h"

namespace Quorvel::Field {

void PositionService::SetFieldView(FieldView& fieldView) { _fieldView = Engine::Ref<FieldView>(fieldView); }

Engine::Vector3 PositionService::GetPosition(Engine::Vector2Int cellPosition) const {
    auto* view = _fieldView.Get();
    if (!view) throw std::logic_error("cell position asked with no field view registered");
    return view->GetPosition(cellPosition);
}

}  // namespace Quorvel::Field
