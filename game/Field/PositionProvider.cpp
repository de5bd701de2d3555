/*
 * Creates the position service on the first Get and hands out that same instance afterwards,
 * keeping a share itself.
 */
#include "game/Field/PositionProvider.h"

#include "engine/Core/TypeRegistry.h"
#include "game/Field/PositionService.h"

ENGINE_REGISTER_ASSET(Quorvel::Field::PositionProvider)

namespace Quorvel::Field {

std::shared_ptr<Abstract::IPositionService> PositionProvider::Get() {
    if (!_service) _service = std::make_shared<PositionService>();
    return _service;
}

}  // namespace Quorvel::Field
