#pragma once
// The field's scene view. So far: it registers itself with the position service when
// created and answers cell positions, from a cell's view when it has one and from the
// grid otherwise. The layout of the cells, the field objects, the homes, the animals
// and the redraws build on this.
#include <map>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
}

namespace Quorvel::Field {

class CellView;
class PositionProvider;

class FieldView : public Engine::Component {
public:
    // The world position of a cell: its view's, or for a cell without one the field's
    // position plus _cellSize * 0.5 * (2x + 1 - W, 2y + 1 - H, 0).
    Engine::Vector3 GetPosition(Engine::Vector2Int cell) const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;

    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    PositionProvider* _positionProvider = nullptr;
    float _cellSize = 0;
    std::map<Engine::Vector2Int, Engine::Ref<CellView>> _cells;
};

}  // namespace Quorvel::Field
