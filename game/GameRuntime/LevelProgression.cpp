#include "game/GameRuntime/LevelProgression.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Data/Configs/LevelRandomizerConfig.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/GameRuntime/CurrentLevel.h"

ENGINE_REGISTER_ASSET(Quorvel::GameRuntime::LevelProgression)

namespace Quorvel::GameRuntime {

namespace Events = Analytics::AnalyticsEvents;

namespace Keys {
constexpr const char* Level = "Level";
constexpr const char* DisplayedLevel = "DisplayedLevel";
constexpr const char* LastStartedLevel = "LastStartedLevel";
constexpr const char* LastGiftLevel = "LastGiftLevel";
}  // namespace Keys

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

int LevelProgression::CurrentIndex() const {
    const auto* level = _currentLevel ? _currentLevel->Level() : nullptr;
    return level && _levels ? _levels->GetLevelIndex(level) : -1;
}

void LevelProgression::StartNew() {
    auto& save = Save();
    save.Write(Keys::Level, 0);
    save.Write(Keys::DisplayedLevel, 1);
    const auto* first = PlayableFrom(0);
    if (!first) return;
    save.Write(Keys::LastStartedLevel, _levels->GetLevelIndex(first));
    save.Save();
    Begin(*first);
}

void LevelProgression::Continue() {
    auto& save = Save();
    const int level = save.Read<int>(Keys::Level, 0);
    int index = save.Read<int>(Keys::LastStartedLevel, 0);
    if (index < 0) index = level;
    const Data::Entities::Level* chosen =
        index >= 0 && _levels->LevelExists(index) ? PlayableFrom(index) : GetRandomLevel();
    if (!chosen) {
        Engine::Log::Error("LevelProgression {}: no level can be played", Id());
        return;
    }
    save.Write(Keys::LastStartedLevel, _levels->GetLevelIndex(chosen));
    save.Save();
    Begin(*chosen);
}

void LevelProgression::Begin(const Data::Entities::Level& level) {
    _currentLevel->ChangeLevel(level);
    Reset();
    GiftBoosters();
    LoadScene(level);
}

void LevelProgression::FinishCurrent() {
    auto& save = Save();
    save.Write(Keys::DisplayedLevel, save.Read<int>(Keys::DisplayedLevel, 0) + 1);
    const int current = CurrentIndex();
    int reached = save.Read<int>(Keys::Level, 0);
    // Broken levels the progression moved past count as behind the player.
    while (reached >= 0 && reached < current && !_levels->GetLevelByIndex(reached)->IsPlayable()) ++reached;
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
    if (Analytics::AnalyticsController::HasInstance()) {
        Analytics::Abstractions::AnalyticsParameters params{
            {Events::SequentialLevel, std::to_string(Save().Read<int>(Keys::DisplayedLevel, 0))},
            {Events::TrueLevel, level->Name()}};
        Analytics::AnalyticsController::Instance().TrackEvent(Events::RestartLevel, std::move(params),
                                                              Analytics::Abstractions::AnalyticsNetworkType::All);
    } else {
        Engine::Log::Error("{} not sent: there is no analytics controller", Events::RestartLevel);
    }
    Reset();
    LoadScene(*level);
}

void LevelProgression::LoadLevel(const Data::Entities::Level& level) {
    if (!_levels || _levels->GetLevelIndex(&level) < 0) return;
    if (!level.IsPlayable()) {
        Engine::Log::Error("LevelProgression {}: level {} failed its check and is not played", Id(), level.Name());
        return;
    }
    _currentLevel->ChangeLevel(level);
    Reset();
    LoadScene(level);
}

const Data::Entities::Level* LevelProgression::GetRandomLevel() const {
    const auto& all = _levels->Levels();
    const auto* current = _currentLevel ? _currentLevel->Level() : nullptr;
    const auto& excluded = _randomizerConfig ? _randomizerConfig->ExcludedLevels()
                                             : std::vector<Data::Entities::Level*>{};
    std::vector<const Data::Entities::Level*> allowed;
    for (const auto* level : all) {
        if (!level->IsPlayable()) continue;
        if (std::find(excluded.begin(), excluded.end(), level) != excluded.end()) continue;
        if (std::find(allowed.begin(), allowed.end(), level) != allowed.end()) continue;
        allowed.push_back(level);
    }
    std::vector<const Data::Entities::Level*> pool;
    for (const auto* level : allowed)
        if (level != current) pool.push_back(level);
    if (pool.empty()) {
        if (!allowed.empty()) {
            Engine::Log::Warning("random level: no level left besides the one just played; it may come again");
            pool = allowed;
        } else {
            Engine::Log::Warning("random level: every level is excluded; drawing from the whole list");
            for (const auto* level : all)
                if (level->IsPlayable() && std::find(pool.begin(), pool.end(), level) == pool.end()) pool.push_back(level);
        }
    }
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void LevelProgression::GiftBoosters() {
    const auto* level = _currentLevel->Level();
    std::vector<const Data::Entities::BoosterGift*> gifts;
    for (const auto& gift : level->BoosterGifts())
        if (gift.IsGivenOnStart()) gifts.push_back(&gift);
    if (gifts.empty()) return;
    auto& save = Save();
    const int index = CurrentIndex();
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

const Data::Entities::Level* LevelProgression::PlayableFrom(int index) const {
    const auto& all = _levels->Levels();
    for (auto i = static_cast<std::size_t>(std::max(index, 0)); i < all.size(); ++i) {
        if (all[i]->IsPlayable()) return all[i];
        Engine::Log::Error("LevelProgression {}: level {} failed its check; moving on past it", Id(), all[i]->Name());
    }
    return GetRandomLevel();
}

}  // namespace Quorvel::GameRuntime
