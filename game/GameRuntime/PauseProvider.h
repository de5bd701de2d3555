#pragma once
// The provider of the pause flag: one service for the whole run, never disposed.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/GameRuntime/Abstract/IPauseService.h"

namespace Quorvel::GameRuntime {

class PauseProvider : public Quorvel::Abstract::BaseProvider<Abstract::IPauseService> {
public:
    std::shared_ptr<Abstract::IPauseService> Get() override;

private:
    std::shared_ptr<Abstract::IPauseService> _service;
};

}  // namespace Quorvel::GameRuntime
