#pragma once
// The provider of the view registry: one registry for the whole run, never disposed.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/UI/Abstract/IUIService.h"

namespace Quorvel::UI {

class UIProvider : public Quorvel::Abstract::BaseProvider<Abstract::IUIService> {
public:
    std::shared_ptr<Abstract::IUIService> Get() override;

private:
    std::shared_ptr<Abstract::IUIService> _service;
};

}  // namespace Quorvel::UI
