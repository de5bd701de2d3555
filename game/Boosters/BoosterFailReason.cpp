/*
 * Maps each refusal reason to a string literal, so the returned view stays valid for the whole
 * run.
 */
#include "game/Boosters/BoosterFailReason.h"

#include <stdexcept>
#include <string>

namespace Quorvel::Boosters {

std::string_view BoosterFailReasonName(BoosterFailReason reason) {
    switch (reason) {
        case BoosterFailReason::NotEnough: return "NotEnough";
        case BoosterFailReason::AnotherBooster: return "AnotherBooster";
    }
    // Reached only by a number cast to the enum, such as 2.
    throw std::invalid_argument("reason: no booster fail reason " + std::to_string(static_cast<int>(reason)));
}

}  // namespace Quorvel::Boosters
