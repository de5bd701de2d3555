#pragma once
// The booster service of one level attempt (see IBoostersService).
//
// Saved keys: "AvailableBoosters" (the unlocked types, as numbers, in the order they
// were unlocked) and "Booster" + the type's name (the count). Counts are written to
// the store on every change and once when the service is built, and reach the file
// with the next save of any key. A count below 0 in the save reads as 0 (logged), and
// a count stops at the int range instead of wrapping.
//
// A corrupt "AvailableBoosters" never stops the service from being built: a value
// that is not a list reads as empty, a repeated type is dropped and a number that
// names no type is ignored. Each problem is logged, and the cleaned list is written
// back (unsaved), so the next save mends the file and the log does not repeat.
//
// A gift of a type that has no booster is skipped with a logged error before anything
// is written. AddBooster and UseBooster with such a type throw std::out_of_range (in
// UseBooster, through its task, before any event).
//
// The pause watch: once a use has been accepted, every change of the pause flag
// pauses or plays the latest booster sequence (a finished one ignores both), and each
// new sequence is paused at once when the game is paused, as soon as its booster has
// made it: a use started while paused stands still until the resume.
// The end gifts run on Passed, including a Passed already current when built.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Rx/ReactiveProperty.h"
#include "engine/Rx/Subject.h"
#include "engine/Tweens/Sequence.h"
#include "game/Abstract/Lifetime.h"
#include "game/Boosters/Abstract/Booster.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/Boosters/BoosterFailReason.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::Boosters {

class BoostersService : public Quorvel::Abstract::Lifetime,
                        public virtual Abstract::IBoostersService,
                        public std::enable_shared_from_this<BoostersService> {
public:
    // (type, its booster) in definition order.
    using BoosterList = std::vector<std::pair<BoosterType, Abstract::Booster*>>;

    // Throws std::invalid_argument for a repeated type or a null booster.
    BoostersService(BoosterList boosters, std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService,
                    std::shared_ptr<Save::Abstract::ISaveService> saveService, GameRuntime::LevelState& levelState,
                    GameRuntime::CurrentLevel& currentLevel);
    ~BoostersService() override;

    const Engine::IReadOnlyReactiveProperty<bool>& IsUsingBooster() const override { return _isUsingBooster; }
    const BoosterCountMap& BoosterCounts() const override { return _boosterCounts; }
    Engine::Task<> UseBooster(BoosterType type) override;
    void AddBooster(BoosterType type, int amount, bool saveChanges) override;
    void RegisterBoosterGift(BoosterType type, int amount) override;
    bool IsBoosterActive(BoosterType type) const override;
    int GetBoosterGift(BoosterType type) override;
    GiftList GetAllGifts() override;

    static std::string CountKey(BoosterType type);
    static constexpr const char* AvailableBoostersKey = "AvailableBoosters";

private:
    void LoadActiveBoosters();
    void InitBooster(BoosterType type, Abstract::Booster& booster);
    void GetRewards();
    bool HasBooster(BoosterType type) const;
    Abstract::Booster& FindBooster(BoosterType type) const;
    int* WaitingAmount(BoosterType type);
    void WriteAvailableBoosters();
    std::optional<BoosterFailReason> GetFailReason(int count) const;
    void Track(const char* eventName, BoosterType type, const char* lastKey, std::string lastValue) const;

    BoosterList _boosters;
    BoosterCountMap _boosterCounts;
    Engine::ReactiveProperty<bool> _isUsingBooster{false};
    std::shared_ptr<Save::Abstract::ISaveService> _saveService;
    GameRuntime::CurrentLevel& _currentLevel;
    Engine::Sequence _boosterTween;
    // Fires when a booster has made _boosterTween for a use, before it first advances.
    Engine::Subject<Engine::Unit> _boosterTweenMade;
    // Unlocked types in unlock order, with the gift amount still waiting to be shown.
    std::vector<std::pair<BoosterType, int>> _activeBoosters;
};

}  // namespace Quorvel::Boosters
