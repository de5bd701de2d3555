#pragma once
// The private steps of level progression, for its tests: the reset that every level
// load performs, the random pick and the start gifts.
#include "game/Data/Configs/LevelsConfig.h"
#include "game/GameRuntime/LevelProgression.h"

namespace Quorvel::GameRuntime {

struct LevelProgressionTesting {
    static void Reset(LevelProgression& p) { p.Reset(); }
    static const Data::Entities::Level* GetRandomLevel(const LevelProgression& p) {
        const auto index = p.GetRandomLevel();
        return index ? p._levels->GetLevelByIndex(*index) : nullptr;
    }
    static void GiftBoosters(LevelProgression& p) { p.GiftBoosters(); }
};

}  // namespace Quorvel::GameRuntime
