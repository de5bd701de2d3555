#pragma once
// Why a booster use was refused; sent by name as the analytics parameter "reason".
#include <cstdint>
#include <string_view>

namespace Quorvel::Boosters {

enum class BoosterFailReason : std::int32_t {
    NotEnough = 0,       // the count is 0
    AnotherBooster = 1,  // a booster action is already running
};

// "NotEnough", "AnotherBooster"; throws std::invalid_argument for any other value.
std::string_view BoosterFailReasonName(BoosterFailReason reason);

}  // namespace Quorvel::Boosters
