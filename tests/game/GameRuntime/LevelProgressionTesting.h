#pragma once
// The private steps of level progression, for its tests: the reset that every level
// load performs, the random pick and the start gifts.
#include "game/GameRuntime/LevelProgression.h"

namespace Quorvel::GameRuntime {

struct LevelProgressionTesting {
    static void Reset(LevelProgression& p) { p.Reset(); }
    static const Data::Entities::Level* GetRandomLevel(const LevelProgression& p) { return p.GetRandomLevel(); }
    static void GiftBoosters(LevelProgression& p) { p.GiftBoosters(); }
};

}  // namespace Quorvel::GameRuntime
