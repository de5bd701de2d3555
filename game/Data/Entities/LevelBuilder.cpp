/*
 * Fills in a Level through chained calls and hands it over at the end. The constructor allocates
 * the Level, each setter or Add call writes straight into it and returns the builder, and Build
 * moves it out. Values are stored as given, with no check of ranges or cells.
 */
#include "game/Data/Entities/LevelBuilder.h"

#include <stdexcept>

namespace Quorvel::Data::Entities {

LevelBuilder::LevelBuilder(int width, int height) : _level(std::make_unique<Level>()) {
    _level->_width = width;
    _level->_height = height;
}

LevelBuilder& LevelBuilder::Name(std::string name) { _level->_name = std::move(name); return *this; }
LevelBuilder& LevelBuilder::SceneName(std::string sceneName) { _level->_sceneName = std::move(sceneName); return *this; }
LevelBuilder& LevelBuilder::UseAllCellsGoal(bool on) { _level->_useAllCellsGoal = on; return *this; }
LevelBuilder& LevelBuilder::UseCollectableItemsGoals(bool on) { _level->_useCollectableItemsGoals = on; return *this; }
LevelBuilder& LevelBuilder::UseAnimalsGoals(bool on) { _level->_useAnimalsGoals = on; return *this; }

// The count is stored even when the goal is switched off; UseTimer treats its seconds the same
// way.
LevelBuilder& LevelBuilder::UseStepsCountGoal(bool on, int stepsCountGoal) {
    _level->_useStepsCountGoal = on;
    _level->_stepsCountGoal = stepsCountGoal;
    return *this;
}

LevelBuilder& LevelBuilder::UseTimer(bool on, int seconds) {
    _level->_useTimer = on;
    _level->_timer = seconds;
    return *this;
}

LevelBuilder& LevelBuilder::Tutorial(Engine::Template* tutorial) { _level->_tutorial = tutorial; return *this; }
// The order of these calls sets the index for AnimalAt: the first animal added is 0.
LevelBuilder& LevelBuilder::AddAnimal(LevelAnimal animal) { _level->_animals.push_back(std::move(animal)); return *this; }
LevelBuilder& LevelBuilder::AddCollectable(LevelCollectableItem item) { _level->_collectableItems.push_back(item); return *this; }
LevelBuilder& LevelBuilder::AddObstacle(LevelObstacle obstacle) { _level->_obstacles.push_back(obstacle); return *this; }
LevelBuilder& LevelBuilder::AddFence(LevelFence fence) { _level->_fences.push_back(fence); return *this; }
LevelBuilder& LevelBuilder::AddBridge(LevelBridge bridge) { _level->_bridges.push_back(bridge); return *this; }
LevelBuilder& LevelBuilder::AddPortals(PortalSet portals) { _level->_portals.push_back(portals); return *this; }
LevelBuilder& LevelBuilder::AddBoosterGift(BoosterGift gift) { _level->_boosterGifts.push_back(gift); return *this; }

// An index past the end throws. Fetch the reference again after a later AddAnimal, since push_back
// may move the stored animals.
LevelAnimal& LevelBuilder::AnimalAt(std::size_t index) { return _level->_animals.at(index); }

std::unique_ptr<Level> LevelBuilder::Build() {
    // The move below leaves _level null, which is how a second call is noticed. The setters make
    // no such test, so Build has to be the last call.
    if (!_level) throw std::logic_error("LevelBuilder::Build called twice");
    return std::move(_level);
}

}  // namespace Quorvel::Data::Entities
