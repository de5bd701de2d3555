#pragma once
// The field's scene view. When created it registers with the position service and
// makes the level's homes and animal handler; on its first frame it lays out one cell
// view per playable cell, places the obstacles, fences, bridges, portals and
// collectable items, starts the homes and the animals, and reports the field ready
// (which starts the level). Afterwards it redraws every path on each PathsChanged of
// the presenter, pings the cells the presenter reports as still empty, and watches the
// collectable items (outline and pulse while paths are drawn, eaten by the running
// animals).
//
// A field view without a level state and presenter (tests of the position service)
// only answers cell positions.
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Tweens/Sequence.h"

namespace Engine {
class Template;
}
namespace Quorvel::Data::Configs {
class EmojiPool;
}
namespace Quorvel::Data::Entities {
class LevelCollectableItem;
}
namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
class PauseProvider;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Field {

class CellView;
class FieldAnimals;
class FieldHomes;
class FieldViewModel;
class PositionProvider;

class FieldView : public Engine::Component {
public:
    FieldView();
    ~FieldView() override;

    // The world position of a cell: its view's, or for a cell without one the field's
    // position plus _cellSize * 0.5 * (2x + 1 - W, 2y + 1 - H, 0).
    Engine::Vector3 GetPosition(Engine::Vector2Int cell) const;
    // _cellSize times the larger of the level's Width and Height.
    float GetLargestDimension() const;
    const std::shared_ptr<FieldAnimals>& Animals() const { return _animals; }
    const std::shared_ptr<FieldHomes>& Homes() const { return _homes; }
    float CellSize() const { return _cellSize; }
    // The cell's view, or null (obstacle cells and cells off the grid have none).
    CellView* GetCell(Engine::Vector2Int cell) const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void GenerateCellsField();
    void GenerateObstacles();
    void GenerateFences();
    void GenerateBridges();
    void GeneratePortals();
    void GenerateCollectables();
    void GenerateCollectable(const Data::Entities::LevelCollectableItem& item, bool& stop);
    void HandlePathChanged();
    void ResetCells(const std::vector<Engine::Vector2Int>& onPaths);
    void HandleRemainingCells(const std::vector<Engine::Vector2Int>& cells);

    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    PositionProvider* _positionProvider = nullptr;
    GameRuntime::PauseProvider* _pauseProvider = nullptr;
    Engine::Ref<FieldViewModel> _fieldViewModel;
    Engine::Template* _template = nullptr;
    float _cellSize = 0;
    float _verticalOffsetPerCell = 0;
    Data::Configs::EmojiPool* _emojiPool = nullptr;
    float _animalMoveSpeed = 0;
    float _speedUpRate = 0;
    float _teleportationTime = 0;
    float _animalVerticalOffset = 0;
    float _emojiCooldown = 0;
    Engine::Vector2 _emojiDelayRange;

    std::map<Engine::Vector2Int, Engine::Ref<CellView>> _cells;
    std::shared_ptr<FieldHomes> _homes;
    std::shared_ptr<FieldAnimals> _animals;
    // The items' pulses outlive a single play, so they are killed with the field.
    std::vector<Engine::Sequence> _pulses;
};

}  // namespace Quorvel::Field
