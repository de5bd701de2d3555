#pragma once
// The per-level booster service: the count held of each booster type, the unlocked
// types (a type's button shows only once unlocked), the gift amounts still waiting to
// be shown, whether a booster action runs, and the use with its refusal rules. Built
// on the first request after a level reset; disposed by the next one, which also ends
// a booster action still running.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "engine/Rx/ReactiveProperty.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/ILifetime.h"
#include "game/Data/Entities/BoosterType.h"

namespace Quorvel::Boosters::Abstract {

class IBoostersService : public virtual Quorvel::Abstract::ILifetime {
public:
    // One count per type that has a booster. Readers subscribe to a type's property
    // (it hands over its value at once); only the service writes them.
    using BoosterCountMap = std::map<BoosterType, std::shared_ptr<Engine::ReactiveProperty<int>>>;
    // (type, amount) pairs in the order the types were unlocked.
    using GiftList = std::vector<std::pair<BoosterType, int>>;

    // True from an accepted use until its action ends.
    virtual const Engine::IReadOnlyReactiveProperty<bool>& IsUsingBooster() const = 0;
    virtual const BoosterCountMap& BoosterCounts() const = 0;
    // Spends one booster of the type and runs its action, or refuses ("boosterFailed"
    // with "reason"): the task ends with the action, at once when refused. Callers
    // start it fire-and-forget.
    virtual Engine::Task<> UseBooster(BoosterType type) = 0;
    // count += amount, then saves the whole store when saveChanges is set.
    virtual void AddBooster(BoosterType type, int amount, bool saveChanges) = 0;
    // A start gift: unlocks the type, sets its waiting amount, adds it to the count.
    // Writes "AvailableBoosters" but does not save (progression saves after its last).
    virtual void RegisterBoosterGift(BoosterType type, int amount) = 0;
    virtual bool IsBoosterActive(BoosterType type) const = 0;
    // The amount waiting for an unlocked type, which becomes 0; 0 for a locked type.
    virtual int GetBoosterGift(BoosterType type) = 0;
    // Every waiting amount that is not 0; afterwards all of them are 0.
    virtual GiftList GetAllGifts() = 0;
};

}  // namespace Quorvel::Boosters::Abstract
