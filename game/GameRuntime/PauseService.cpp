/*
 * Switches the pause flag; no count is kept, so one Resume undoes several Pauses.
 */
#include "game/GameRuntime/PauseService.h"

namespace Quorvel::GameRuntime {

void PauseService::Pause() { _isPaused.SetValue(true); }

void PauseService::Resume() { _isPaused.SetValue(false); }

}  // namespace Quorvel::GameRuntime
