#include "game/Field/FieldView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/CellView.h"
#include "game/Field/PositionProvider.h"
#include "game/GameRuntime/CurrentLevel.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::FieldView)

namespace Quorvel::Field {

void FieldView::BindFields(Engine::FieldBinder& f) {
    f.Field("_currentLevel", _currentLevel);
    f.Field("_positionProvider", _positionProvider);
    f.Field("_cellSize", _cellSize);
}

void FieldView::Awake() { _positionProvider->Get()->SetFieldView(*this); }

Engine::Vector3 FieldView::GetPosition(Engine::Vector2Int cell) const {
    auto it = _cells.find(cell);
    if (it != _cells.end() && it->second) return it->second->GetTransform().Position();
    const auto* level = _currentLevel->Level();
    const float h = _cellSize * 0.5f;
    return GetTransform().Position() + Engine::Vector3(h * static_cast<float>(2 * cell.x + 1 - level->Width()),
                                                       h * static_cast<float>(2 * cell.y + 1 - level->Height()), 0);
}

}  // namespace Quorvel::Field
