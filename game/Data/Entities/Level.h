#pragma once
// A level: the field's size, its goals, its time limit and tutorial, what stands on
// which cell and which boosters it grants. Read-only at run time; the asset files
// (or LevelBuilder, for tests and tools) set it.
//
// Nothing here is checked: the level flow checks each level of its list when the
// list loads (its load errors, its data's rules and bounds, a replay of its
// solutions) and never plays one with a problem.
#include <string>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Core/FieldBinder.h"
#include "game/Data/Entities/BoosterGift.h"
#include "game/Data/Entities/LevelAnimal.h"
#include "game/Data/Entities/LevelBridge.h"
#include "game/Data/Entities/LevelCollectableItem.h"
#include "game/Data/Entities/LevelFence.h"
#include "game/Data/Entities/LevelObstacle.h"
#include "game/Data/Entities/PortalSet.h"

namespace Engine {
class Template;
}

namespace Quorvel::Data::Entities {

class LevelBuilder;

class Level : public Engine::Asset {
public:
    // The largest field the game builds, in cells on each side.
    static constexpr int MaxFieldSize = 64;

    Level() = default;

    // Sent as "trueLevel"; the console finds a level by it, ignoring case.
    const std::string& Name() const { return _name; }
    const std::string& SceneName() const { return _sceneName; }
    // Every open cell must lie on a path (a bridge cell on two passes).
    bool UseAllCellsGoal() const { return _useAllCellsGoal; }
    // Stored only: collectables act through the length goals they raise.
    bool UseCollectableItemsGoals() const { return _useCollectableItemsGoals; }
    bool UseAnimalsGoals() const { return _useAnimalsGoals; }
    bool UseStepsCountGoal() const { return _useStepsCountGoal; }
    bool UseTimer() const { return _useTimer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Timer() const { return _timer; }  // whole seconds
    // Template whose root carries the level's TutorialBase; null: no tutorial.
    Engine::Template* Tutorial() const { return _tutorial; }
    int StepsCountGoal() const { return _stepsCountGoal; }
    // In the level's animal order.
    const std::vector<LevelAnimal>& Animals() const { return _animals; }
    const std::vector<LevelCollectableItem>& CollectableItems() const { return _collectableItems; }
    const std::vector<LevelObstacle>& Obstacles() const { return _obstacles; }
    const std::vector<LevelFence>& Fences() const { return _fences; }
    const std::vector<LevelBridge>& Bridges() const { return _bridges; }
    const std::vector<PortalSet>& Portals() const { return _portals; }
    const std::vector<BoosterGift>& BoosterGifts() const { return _boosterGifts; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    friend class LevelBuilder;

    std::string _name;
    std::string _sceneName;
    bool _useAllCellsGoal = true;
    bool _useCollectableItemsGoals = false;
    bool _useAnimalsGoals = false;
    bool _useStepsCountGoal = false;
    bool _useTimer = false;
    int _width = 0;
    int _height = 0;
    int _timer = 0;
    Engine::Template* _tutorial = nullptr;
    int _stepsCountGoal = 0;
    std::vector<LevelAnimal> _animals;
    std::vector<LevelCollectableItem> _collectableItems;
    std::vector<LevelObstacle> _obstacles;
    std::vector<LevelFence> _fences;
    std::vector<LevelBridge> _bridges;
    std::vector<PortalSet> _portals;
    std::vector<BoosterGift> _boosterGifts;
};

}  // namespace Quorvel::Data::Entities
