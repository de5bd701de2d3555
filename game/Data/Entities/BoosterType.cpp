/*
 * Turns a booster type into its fixed name through a switch.
 */
#include "game/Data/Entities/BoosterType.h"

#include <stdexcept>
#include <string>

namespace Quorvel::Boosters {

std::string_view BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::Hint: return "Hint";
        case BoosterType::AddTime: return "AddTime";
    }
    // Reached when the value is no listed enumerator, such as 2 cast to the type.
    throw std::invalid_argument("type: no booster type " + std::to_string(static_cast<int>(type)));
}

}  // namespace Quorvel::Boosters
