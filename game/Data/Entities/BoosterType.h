#pragma once
// Booster types. The names are persistent: counts are saved under "Booster" + name,
// unlocked types as their numbers, and analytics events carry the name.
#include <cstdint>
#include <string_view>

namespace Quorvel::Boosters {

enum class BoosterType : std::int32_t {
    Hint = 0,
    AddTime = 1,  // no booster behind it yet
};

// The persistent name of a type ("Hint", "AddTime"); throws std::invalid_argument
// for a value that names no type.
std::string_view BoosterTypeName(BoosterType type);

}  // namespace Quorvel::Boosters
