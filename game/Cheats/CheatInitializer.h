#pragma once
// The game's developer console actions, registered on the component's first frame
// (the level scene holds it): "Load Level" (the level named by the "Level" variable,
// compared ignoring case), "Win", "Lose", "Use Hint" and "Add Hint". The handles live
// with the component, so an action never calls a destroyed component and a reload of
// the scene registers each name once.
//
// "Load Level" writes "Level", "DisplayedLevel" and "LastStartedLevel" for the level
// and saves, then loads it through level progression (no gift, no event); it resumes
// the game first when it is paused, so the level never starts paused with no pause
// screen open. A level the progression refuses (it fails its check) writes nothing
// and loads nothing. "Win" and "Lose" finish the level at any status. "Use Hint" adds a
// hint, then starts a use without waiting for it. The four level actions do nothing
// but log when no level field is alive.
#include <string>
#include <vector>

#include "engine/Console/ConsoleRegistration.h"
#include "engine/Core/Component.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Data::Configs {
class LevelsConfig;
}
namespace Quorvel::GameRuntime {
class LevelProgression;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Cheats {

class CheatInitializer : public Engine::Component {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;

    void LoadLevel();
    void Win();
    void Lose();
    void UseHint();
    void AddHint();

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool HasLevel(const char* action) const;

    Data::Configs::LevelsConfig* _levelsConfig = nullptr;
    GameRuntime::LevelProgression* _progression = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    Provider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    Provider<Boosters::Abstract::IBoostersService>* _boosterProvider = nullptr;
    Provider<GameRuntime::Abstract::IPauseService>* _pauseProvider = nullptr;
    std::vector<Engine::ConsoleRegistration> _registrations;
};

}  // namespace Quorvel::Cheats
