#pragma once
// The provider of the booster service (assets/providers/BoostersProvider.json). A
// request with no live service cached builds one from the definition rows, adds it
// to the level lifetime and forgets it when that lifetime disposes it: the same
// service within a level, a new one (read afresh from the save store) after every
// level reset. A repeated type in the rows is std::invalid_argument out of Get, and
// the cache keeps what it held.
#include <memory>
#include <vector>

#include "engine/Core/FieldBinder.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Boosters/Abstract/Booster.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
class LevelProgression;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Boosters {

class BoostersProvider : public Quorvel::Abstract::BaseProvider<Abstract::IBoostersService> {
public:
    using PauseProviderType = Quorvel::Abstract::BaseProvider<GameRuntime::Abstract::IPauseService>;
    using SaveProviderType = Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>;

    struct BoosterDefinition {
        BoosterType Type = BoosterType::Hint;
        Abstract::Booster* Booster = nullptr;
        void BindFields(Engine::FieldBinder& f) {
            f.Field("Type", Type);
            f.Field("Booster", Booster);
        }
    };

    std::shared_ptr<Abstract::IBoostersService> Get() override;
    void BindFields(Engine::FieldBinder& f) override;

private:
    std::vector<BoosterDefinition> _boosters;
    GameRuntime::LevelProgression* _levelProgression = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    GameRuntime::CurrentLevel* _currentLevel = nullptr;
    PauseProviderType* _pauseProvider = nullptr;
    SaveProviderType* _saveProvider = nullptr;
    std::shared_ptr<Abstract::IBoostersService> _service;
};

}  // namespace Quorvel::Boosters
