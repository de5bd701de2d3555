/*
 * Binds a level's settings, goals, placed objects and gifts by field name. Values are taken as
 * they come: nothing here compares a position with Width and Height.
 */
#include "game/Data/Entities/Level.h"

#include "engine/Core/Template.h"
#include "engine/Core/TypeRegistry.h"

namespace Quorvel::Data::Entities {

void Level::BindFields(Engine::FieldBinder& f) {
    f.Field("Name", _name);
    f.Field("SceneName", _sceneName);
    f.Field("UseAllCellsGoal", _useAllCellsGoal);
    f.Field("UseCollectableItemsGoals", _useCollectableItemsGoals);
    f.Field("UseAnimalsGoals", _useAnimalsGoals);
    // The switch and its amount, StepsCountGoal, are separate fields; binding one does not set the
    // other.
    f.Field("UseStepsCountGoal", _useStepsCountGoal);
    f.Field("UseTimer", _useTimer);
    f.Field("Width", _width);
    f.Field("Height", _height);
    f.Field("Timer", _timer);
    f.Field("Tutorial", _tutorial);
    f.Field("StepsCountGoal", _stepsCountGoal);
    // The level holds these records by value, while the kind inside each is a pointer to a shared
    // asset.
    f.Field("Animals", _animals);
    f.Field("CollectableItems", _collectableItems);
    f.Field("Obstacles", _obstacles);
    f.Field("Fences", _fences);
    f.Field("Bridges", _bridges);
    f.Field("Portals", _portals);
    f.Field("BoosterGifts", _boosterGifts);
}

}  // namespace Quorvel::Data::Entities

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Level, "Level")
