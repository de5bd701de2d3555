#pragma once
// Makes levels in code, in place of the asset files: for tests, tools and benchmarks.
// The game itself never builds a level.
#include <memory>
#include <string>

#include "game/Data/Entities/Level.h"

namespace Quorvel::Data::Entities {

class LevelBuilder {
public:
    LevelBuilder(int width, int height);

    LevelBuilder& Name(std::string name);
    LevelBuilder& SceneName(std::string sceneName);
    LevelBuilder& UseAllCellsGoal(bool on);
    LevelBuilder& UseCollectableItemsGoals(bool on);
    LevelBuilder& UseAnimalsGoals(bool on);
    LevelBuilder& UseStepsCountGoal(bool on, int stepsCountGoal);
    LevelBuilder& UseTimer(bool on, int seconds);
    LevelBuilder& Tutorial(Engine::Template* tutorial);

    LevelBuilder& AddAnimal(LevelAnimal animal);
    LevelBuilder& AddCollectable(LevelCollectableItem item);
    LevelBuilder& AddObstacle(LevelObstacle obstacle);
    LevelBuilder& AddFence(LevelFence fence);
    LevelBuilder& AddBridge(LevelBridge bridge);
    LevelBuilder& AddPortals(PortalSet portals);
    LevelBuilder& AddBoosterGift(BoosterGift gift);

    // The kind list so far, to fill in goals and solutions after the layout.
    LevelAnimal& AnimalAt(std::size_t index);

    // The level; the builder is empty afterwards.
    std::unique_ptr<Level> Build();

private:
    std::unique_ptr<Level> _level;
};

}  // namespace Quorvel::Data::Entities
