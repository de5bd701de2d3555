#pragma once
// Counters kept in the save (levels passed, boosters held) add up without wrapping:
// a sum past the int range stays at its edge.
#include <limits>

namespace Quorvel::Extensions {

constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace Quorvel::Extensions
