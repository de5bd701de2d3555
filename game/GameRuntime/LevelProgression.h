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
// The random pick never stalls: when nothing is left after the exclusions and the
// level just played, it draws from the allowed levels including that one, and when
// even those are empty, from the whole list (each fallback is logged).
//
// The level reset (ResetLevel, LevelLifetime): its listeners (the status going back
// to None and everyone watching it) still find the old level's services alive; then
// the per-level scope disposes them and starts afresh.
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
    // Loads a level of the list (the console's jump); a level not in the list is
    // ignored.
    void LoadLevel(const Data::Entities::Level& level);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void OnDisable() override;

private:
    friend struct LevelProgressionTesting;

    void Reset();
    const Data::Entities::Level* GetRandomLevel() const;
    // The level at index when it is playable, else the next playable one after it,
    // else a random playable one; null when none is. Saved indices keep pointing into
    // the whole list: a broken level is skipped, never removed.
    const Data::Entities::Level* PlayableFrom(int index) const;
    void GiftBoosters();
    void Begin(const Data::Entities::Level& level);
    void LoadScene(const Data::Entities::Level& level) const;
    int CurrentIndex() const;
    Save::Abstract::ISaveService& Save() const;

    Data::Configs::LevelsConfig* _levels = nullptr;
    CurrentLevel* _currentLevel = nullptr;
    Data::Configs::LevelRandomizerConfig* _randomizerConfig = nullptr;
    SaveProviderType* _saveProvider = nullptr;
    BoostersProviderType* _boosterProvider = nullptr;

    Engine::Subject<Engine::Unit> _resetLevel;
    Quorvel::Abstract::Lifetime _levelLifetime;
};

}  // namespace Quorvel::GameRuntime
