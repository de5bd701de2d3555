/*
 * Holds the single definition of the static variable that the header declares.
 */
#include "game/Cheats/CheatVariables.h"

namespace Quorvel::Cheats {

Engine::ConsoleVariable CheatVariables::Level{"Level", "1"};

}  // namespace Quorvel::Cheats
