#pragma once
// The provider of the level countdown (assets/providers/LevelTimerProvider.json). A
// request with no countdown cached builds one for the current level (requesting the
// level's booster service, which builds it when the level has none yet), adds it to
// the level lifetime and forgets it when that lifetime disposes it: the same
// countdown within a level, a new one after every level reset.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
class LevelProgression;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::LevelTimer {

class LevelTimerProvider : public Quorvel::Abstract::BaseProvider<Abstract::ILevelTimerService> {
public:
    using PauseProviderType = Quorvel::Abstract::BaseProvider<GameRuntime::Abstract::IPauseService>;
    using BoostersProviderType = Quorvel::Abstract::BaseProvider<Boosters::Abstract::IBoostersService>;

    // Throws std::logic_error naming the field when one of the asset's references is
    // not set.
    std::shared_ptr<Abstract::ILevelTimerService> Get() override;
    void BindFields(Engine::FieldBinder& f) override;

private:
    GameRuntime::CurrentLevel* _level = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    GameRuntime::LevelProgression* _levelProgression = nullptr;
    PauseProviderType* _pauseProvider = nullptr;
    BoostersProviderType* _boostersProvider = nullptr;
    std::shared_ptr<Abstract::ILevelTimerService> _service;
};

}  // namespace Quorvel::LevelTimer
