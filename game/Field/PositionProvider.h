#pragma once
// The provider of the position service: one service for the whole run, never disposed.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/Field/Abstract/IPositionService.h"

namespace Quorvel::Field {

class PositionProvider : public Quorvel::Abstract::BaseProvider<Abstract::IPositionService> {
public:
    std::shared_ptr<Abstract::IPositionService> Get() override;

private:
    std::shared_ptr<Abstract::IPositionService> _service;
};

}  // namespace Quorvel::Field
