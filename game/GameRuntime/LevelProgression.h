#pragma once
// Level progression: which level is played next, the player's progress in the save
// store, a level's start gifts and the loading of level scenes. Levels are played in
// the order of the level list; once the last one has been passed, every next level is
// drawn at random from the list, leaving out the configured exclusions and the level
// just played.
//
// Progress keys (integers): "Level" (the first index never passed; the list's length
// once all are passed), "DisplayedLevel" (the number shown and sent to analytics),
// "LastStartedLevel" (the index in progress, -1 after a pass) and "LastGiftLevel" (the
// last index whose start gifts were granted, default -1). Each operation that writes
// keys saves once, after its last write.
//
// StartNew and Continue run in a fixed order: keys written and saved, the current
// level changed, the level reset (status None, per-level services disposed), the
// start gifts, and the scene load last. Restart and LoadLevel reset and reload
// without writing keys or granting gifts.
//
// Progress counts places in the list: the level being played is the index it was
// loaded at, so a level listed twice advances "Level" from either place.
//
// The list is checked when it loads, and everything found is logged then: each
// level's problems (the level check: load errors, broken data, a replay of its
// solutions), a scene file that did not load (once, with the levels on it), a level
// listed twice and a Name used twice. A level with a problem is never played: the
// progression moves past it and the saved indices keep counting in the whole list.
// With no playable level at all, StartNew and Continue write nothing and log one
// error saying that no level can start and why.
//
// Bad progress in the save: a negative "Level" is read as 0 (logged); "DisplayedLevel"
// stops at the int range instead of wrapping.
//
// The random pick never stalls: when nothing is left after the exclusions and the
// level just played, it draws from the allowed levels including that one, and when
// even those are empty, from every playable level (each fallback is logged).
//
// The level reset (ResetLevel, LevelLifetime): its listeners (the status going back
// to None and everyone watching it) still find the old level's services alive; then
// the per-level scope disposes them and starts afresh.
#include <optional>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Rx/Subject.h"
#include "engine/Rx/Unit.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/Lifetime.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Data::Configs {
class LevelsConfig;
class LevelRandomizerConfig;
}  // namespace Quorvel::Data::Configs
namespace Quorvel::Data::Entities {
class Level;
}

namespace Quorvel::GameRuntime {

class CurrentLevel;

class LevelProgression : public Engine::Asset {
public:
    using SaveProviderType = Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>;
    using BoostersProviderType = Quorvel::Abstract::BaseProvider<Boosters::Abstract::IBoostersService>;

    LevelProgression() = default;

    // One element per level load; never completed.
    Engine::Observable<Engine::Unit> ResetLevel() const { return _resetLevel.AsObservable(); }
    // Per-level services are added here; renewed by every reset.
    Quorvel::Abstract::ILifetime& LevelLifetime() { return _levelLifetime; }

    // A new progression at the first level: "Level" 0, "DisplayedLevel" 1,
    // "LastStartedLevel" 0.
    void StartNew();
    // The level in progress ("LastStartedLevel"), else the first never passed
    // ("Level"), else a random one; writes "LastStartedLevel" as its index.
    void Continue();
    // A pass of the current level: "DisplayedLevel" + 1, "Level" + 1 when the level
    // was the newest reached, "LastStartedLevel" -1.
    void FinishCurrent();
    // Sends "restartLevel" and reloads the current level.
    void Restart();
    // Loads a level of the list (the console's jump) when CanLoad allows it.
    void LoadLevel(const Data::Entities::Level& level);
    // Whether LoadLevel would load the level: it is in the list and may be played (a
    // level that fails its check is refused, and logged).
    bool CanLoad(const Data::Entities::Level& level) const;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct LevelProgressionTesting;

    void Reset();
    // Indices into the level list; none when no level can be drawn.
    std::optional<int> GetRandomLevel() const;
    // The index when its level is playable, else the next playable one after it, else
    // a random playable one; none when no level is playable.
    std::optional<int> PlayableFrom(int index) const;
    // Per index of the list: whether it may be played. Worked out (and everything
    // found logged) once, when the list loads.
    const std::vector<bool>& Playable() const;
    bool IsPlayable(int index) const;
    void LogNoLevelCanStart() const;
    int LevelCount() const;
    void GiftBoosters();
    void Begin(int index);
    void LoadScene(const Data::Entities::Level& level) const;
    // The index being played; -1 before the first level.
    int CurrentIndex() const;
    // "Level", a negative value read as 0 (logged).
    int ReadReached() const;
    Save::Abstract::ISaveService& Save() const;

    Data::Configs::LevelsConfig* _levels = nullptr;
    CurrentLevel* _currentLevel = nullptr;
    Data::Configs::LevelRandomizerConfig* _randomizerConfig = nullptr;
    SaveProviderType* _saveProvider = nullptr;
    BoostersProviderType* _boosterProvider = nullptr;

    Engine::Subject<Engine::Unit> _resetLevel;
    Quorvel::Abstract::Lifetime _levelLifetime;
    int _currentIndex = -1;
    mutable std::optional<std::vector<bool>> _playable;
    mutable const Data::Configs::LevelsConfig* _checkedList = nullptr;  // the list _playable was worked out for
};

}  // namespace Quorvel::GameRuntime
