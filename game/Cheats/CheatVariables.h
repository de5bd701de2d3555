#pragma once
// The developer console's variables. "Level" names the level that the console's
// "Load Level" jumps to, by the level's Name (default "1").
#include "engine/Console/ConsoleVariable.h"

namespace Quorvel::Cheats {

struct CheatVariables {
    static Engine::ConsoleVariable Level;
};

}  // namespace Quorvel::Cheats
