/*
 * Keeps the save keys, the current level and the loaded scene in step as the player moves through
 * the levels. StartNew and Continue choose an index, save the keys and hand the index to Begin,
 * which switches the level and loads its scene; FinishCurrent only moves the keys on, so a later
 * Continue picks the next level. The choices rest on a cached list of flags, one per place in the
 * level list, which Playable fills by running the level check.
 */
#include "game/GameRuntime/LevelProgression.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneAsset.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Data/Configs/LevelRandomizerConfig.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/SaturatingMath.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelCheck.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::LevelProgression)

namespace Quorvel::GameRuntime {

namespace Events = Analytics::AnalyticsEvents;

namespace Keys {
// These strings are the names progress is stored under. Renaming one makes the reads fall back to
// their defaults on saves already written.
constexpr const char* Level = "Level";
constexpr const char* DisplayedLevel = "DisplayedLevel";
constexpr const char* LastStartedLevel = "LastStartedLevel";
constexpr const char* LastGiftLevel = "LastGiftLevel";
}  // namespace Keys

// The pointers start as null and the code allows for it: without _randomizerConfig nothing is
// excluded, and without _levels the list counts as empty, while a missing _saveProvider or
// _boosterProvider throws once it is needed.
void LevelProgression::BindFields(Engine::FieldBinder& f) {
    f.Field("_levels", _levels);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_randomizerConfig", _randomizerConfig);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_boosterProvider", _boosterProvider);
}

Save::Abstract::ISaveService& LevelProgression::Save() const {
    if (!_saveProvider) throw std::logic_error("LevelProgression " + Id() + ": _saveProvider is not set");
    return *::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get();
}

int LevelProgression::LevelCount() const { return _levels ? static_cast<int>(_levels->Levels().size()) : 0; }

int LevelProgression::CurrentIndex() const {
    const auto* level = _currentLevel ? _currentLevel->Level() : nullptr;
    // The reached index is at least 0, so -1 never equals it and FinishCurrent then leaves "Level"
    // alone.
    if (!level || !_levels) return -1;
    // A level listed twice counts at the place it was loaded from.
    if (_currentIndex >= 0 && _currentIndex < LevelCount() && _levels->Levels()[static_cast<std::size_t>(_currentIndex)] == level)
        return _currentIndex;
    return _levels->GetLevelIndex(level);
}

int LevelProgression::ReadReached() const {
    const int reached = Save().Read<int>(Keys::Level, 0);
    if (reached >= 0) return reached;
    Engine::Log::Warning("LevelProgression {}: save key \"{}\" is {}, below 0; read as 0, the first level", Id(), Keys::Level,
                         reached);
    return 0;
}

void LevelProgression::StartNew() {
    const auto first = PlayableFrom(0);
    if (!first) {
        LogNoLevelCanStart();
        return;
    }
    auto& save = Save();
    // "Level" goes to 0 even when the first levels are broken and *first is, say, 2; FinishCurrent
    // closes that gap once level 2 is passed. "LastGiftLevel" is not touched, so a new progression
    // does not grant the same gifts again.
    save.Write(Keys::Level, 0);
    save.Write(Keys::DisplayedLevel, 1);
    save.Write(Keys::LastStartedLevel, *first);
    save.Save();
    Begin(*first);
}

void LevelProgression::Continue() {
    auto& save = Save();
    const int reached = ReadReached();
    int index = save.Read<int>(Keys::LastStartedLevel, 0);
    // FinishCurrent leaves -1, so after a pass the reached index takes over. With all 10 levels of
    // a list passed that is 10, which is not below LevelCount() and leads to the random draw.
    if (index < 0) index = reached;
    const auto chosen = index < LevelCount() ? PlayableFrom(index) : GetRandomLevel();
    if (!chosen) {
        LogNoLevelCanStart();
        return;
    }
    save.Write(Keys::LastStartedLevel, *chosen);
    save.Save();
    Begin(*chosen);
}

// The index must come from PlayableFrom or GetRandomLevel, because the level is dereferenced
// without a check. GiftBoosters reads the current level and index, so both are set before it.
void LevelProgression::Begin(int index) {
    const auto& level = *_levels->GetLevelByIndex(index);
    _currentIndex = index;
    _currentLevel->ChangeLevel(level);
    Reset();
    GiftBoosters();
    LoadScene(level);
}

void LevelProgression::FinishCurrent() {
    auto& save = Save();
    save.Write(Keys::DisplayedLevel, Extensions::SaturatingAdd(save.Read<int>(Keys::DisplayedLevel, 0), 1));
    const int current = CurrentIndex();
    int reached = ReadReached();
    // Broken levels the progression moved past count as behind the player.
    while (reached < current && !IsPlayable(reached)) ++reached;
    // Only a pass of the newest reached level moves "Level". With "Level" 5, level 5 broken and
    // level 6 passed, the loop lifts reached to 6 and 7 is written. If level 5 is playable and
    // level 8 was played through a jump, the loop stops at 5 and the key stays.
    if (reached == current) save.Write(Keys::Level, reached + 1);
    save.Write(Keys::LastStartedLevel, -1);
    save.Save();
}

void LevelProgression::Restart() {
    const auto* level = _currentLevel ? _currentLevel->Level() : nullptr;
    if (!level) {
        Engine::Log::Error("LevelProgression {}: restart with no current level ignored", Id());
        return;
    }
    Analytics::AnalyticsController::TrackIfPresent(
        Events::RestartLevel, {{Events::SequentialLevel, std::to_string(Save().Read<int>(Keys::DisplayedLevel, 0))},
                               {Events::TrueLevel, level->Name()}});
    Reset();
    LoadScene(*level);
}

bool LevelProgression::CanLoad(const Data::Entities::Level& level) const {
    // LoadLevel depends on this refusing a missing list, because it goes on to use _levels without
    // a test. A level outside the list is refused without a log line.
    const int index = _levels ? _levels->GetLevelIndex(&level) : -1;
    if (index < 0) return false;
    if (IsPlayable(index)) return true;
    Engine::Log::Error("LevelProgression {}: level {} failed its check and is not played", Id(), level.Name());
    return false;
}

void LevelProgression::LoadLevel(const Data::Entities::Level& level) {
    if (!CanLoad(level)) return;
    _currentIndex = _levels->GetLevelIndex(&level);
    _currentLevel->ChangeLevel(level);
    Reset();
    LoadScene(level);
}

std::optional<int> LevelProgression::GetRandomLevel() const {
    // The conditional yields a value of its own, and binding it to a reference keeps it alive to
    // the end of the function, the empty vector included.
    const auto& all = _levels ? _levels->Levels() : std::vector<Data::Entities::Level*>{};
    const auto* current = _currentLevel ? _currentLevel->Level() : nullptr;
    const auto& excluded = _randomizerConfig ? _randomizerConfig->ExcludedLevels()
                                             : std::vector<Data::Entities::Level*>{};
    // Each level once, at its first playable place.
    std::vector<int> playable;
    for (int i = 0; i < LevelCount(); ++i) {
        const auto* level = all[static_cast<std::size_t>(i)];
        // A level listed twice would otherwise be drawn twice as often. Its places share one
        // verdict, so keeping a single place loses no playable level.
        if (IsPlayable(i) && _levels->GetLevelIndex(level) == i) playable.push_back(i);
    }
    std::vector<int> allowed, pool;
    for (int i : playable) {
        const auto* level = all[static_cast<std::size_t>(i)];
        if (std::find(excluded.begin(), excluded.end(), level) != excluded.end()) continue;
        allowed.push_back(i);
        if (level != current) pool.push_back(i);
    }
    // With playable {0, 1, 2}, 0 excluded and 2 just played, allowed is {1, 2} and pool is {1}.
    // With 1 excluded too, pool is empty and becomes allowed, {2}; with all three excluded it
    // becomes playable.
    if (pool.empty() && !playable.empty()) {
        if (!allowed.empty()) {
            Engine::Log::Warning("random level: no level left besides the one just played; it may come again");
            pool = allowed;
        } else {
            Engine::Log::Warning("random level: every level is excluded; drawing from the whole list");
            pool = playable;
        }
    }
    if (pool.empty()) return std::nullopt;
    return pool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void LevelProgression::GiftBoosters() {
    const auto* level = _currentLevel->Level();
    std::vector<const Data::Entities::BoosterGift*> gifts;
    for (const auto& gift : level->BoosterGifts())
        if (gift.IsGivenOnStart()) gifts.push_back(&gift);
    // A level without start gifts leaves here, so it needs no booster provider and does not touch
    // the key.
    if (gifts.empty()) return;
    auto& save = Save();
    const int index = CurrentIndex();
    // The key is a high-water mark: with 4 stored, places 0 to 4 give nothing, which covers a
    // continued level and a random replay of an earlier one, while place 5 gives its gifts.
    if (save.Read<int>(Keys::LastGiftLevel, -1) >= index) return;
    if (!_boosterProvider) throw std::logic_error("LevelProgression " + Id() + ": _boosterProvider is not set");
    auto boosters = ::Quorvel::Abstract::Require(_boosterProvider, "_boosterProvider")->Get();
    for (const auto* gift : gifts) boosters->RegisterBoosterGift(gift->Type(), gift->Amount());
    save.Write(Keys::LastGiftLevel, index);
    save.Save();
}

void LevelProgression::LoadScene(const Data::Entities::Level& level) const {
    Engine::SceneManager::Current().LoadScene(level.SceneName());
}

void LevelProgression::Reset() {
    _resetLevel.OnNext(Engine::Unit{});
    _levelLifetime.Reset();
}

void LevelProgression::OnDisable() { _levelLifetime.Dispose(); }

std::optional<int> LevelProgression::PlayableFrom(int index) const {
    const auto& playable = Playable();
    // Stops before a line is logged for each broken level. Past this point at least one level is
    // playable, so the random draw at the end finds a place even when everything from index on is
    // broken.
    if (std::find(playable.begin(), playable.end(), true) == playable.end()) return std::nullopt;
    for (int i = std::max(index, 0); i < LevelCount(); ++i) {
        if (IsPlayable(i)) return i;
        if (const auto* level = _levels->GetLevelByIndex(i))
            Engine::Log::Error("LevelProgression {}: level {} failed its check; moving on past it", Id(), level->Name());
    }
    return GetRandomLevel();
}

bool LevelProgression::IsPlayable(int index) const {
    const auto& playable = Playable();
    // An index outside the list counts as not playable, so a saved index can be passed in without
    // a check.
    return index >= 0 && static_cast<std::size_t>(index) < playable.size() && playable[static_cast<std::size_t>(index)];
}

// Runs the check now, so its errors are logged when the asset is enabled and not at the first use.
void LevelProgression::OnEnable() { Playable(); }

const std::vector<bool>& LevelProgression::Playable() const {
    // The result is kept while _levels points to the same list. A change inside that list does not
    // bring a new check.
    if (_playable && _checkedList == _levels) return *_playable;
    _playable.emplace();
    _checkedList = _levels;
    if (!_levels) return *_playable;
    const auto& all = _levels->Levels();
    std::map<std::string, std::vector<std::string>> onMissingScene;
    std::map<const Data::Entities::Level*, std::size_t> firstPlace;
    std::map<std::string, const Data::Entities::Level*> byName;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto* level = all[i];
        if (!level) {  // the list's own load error names it
            // Each branch of the loop pushes exactly one flag, a null entry included, so a flag's
            // index stays equal to the place in the list.
            _playable->push_back(false);
            continue;
        }
        if (auto [first, fresh] = firstPlace.emplace(level, i); !fresh) {
            Engine::Log::Warning("level list {}: {} is listed twice, at {} and {}; each place counts as a level of its own",
                                 _levels->Id(), level->Id(), first->second, i);
            // The verdict of the first place is already in the vector, so the replay and its
            // errors are not repeated.
            _playable->push_back((*_playable)[first->second]);
            continue;
        }
        if (auto [other, fresh] = byName.emplace(level->Name(), level); !fresh)
            Engine::Log::Warning("level list {}: {} and {} share the Name \"{}\"; the console finds only the first",
                                 _levels->Id(), other->second->Id(), level->Id(), level->Name());
        auto problems = LevelCheck::Run(*level);
        for (const auto& problem : problems) Engine::Log::Error("level {} is not played: {}", level->Id(), problem);
        // An empty SceneName counts as present because LevelCheck already reports it; otherwise it
        // would be logged as a missing scene file too.
        const bool hasScene = level->SceneName().empty() ||
                              Engine::AssetDatabase::Current().Find<Engine::SceneAsset>("scenes/" + level->SceneName());
        if (!hasScene) onMissingScene[level->SceneName()].push_back(level->Id());
        _playable->push_back(problems.empty() && hasScene);
    }
    for (const auto& [scene, levels] : onMissingScene)
        Engine::Log::Error("scene file scenes/{}.json could not be loaded: the {} levels on it ({} first) cannot start", scene,
                           levels.size(), levels.front());
    return *_playable;
}

// Called after the choice of a level came back empty. For a list with entries Playable has run by
// then, so the errors the last message points to are already logged.
void LevelProgression::LogNoLevelCanStart() const {
    if (!_levels)
        Engine::Log::Error("LevelProgression {}: no level can start: it has no level list (_levels is not set or its file did "
                           "not load)",
                           Id());
    else if (LevelCount() == 0)
        Engine::Log::Error("LevelProgression {}: no level can start: the level list {} is empty", Id(), _levels->Id());
    else
        Engine::Log::Error("LevelProgression {}: no level can start: none of the {} levels of {} can be played (the errors "
                           "above say why)",
                           Id(), LevelCount(), _levels->Id());
}

}  // namespace Quorvel::GameRuntime
