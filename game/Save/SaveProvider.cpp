/*
 * Creates the save store on first request and returns that same shared instance to later callers,
 * who own it jointly.
 */
#include "game/Save/SaveProvider.h"

#include "engine/Core/TypeRegistry.h"
#include "game/Save/SaveService.h"

namespace Quorvel::Save {

ENGINE_REGISTER_ASSET(Quorvel::Save::SaveProvider)

std::shared_ptr<Save::Abstract::ISaveService> SaveProvider::Get() {
    if (!_service) {
        auto service = std::make_shared<SaveService>();
        _service = std::move(service);
    }
    return _service;
}

}  // namespace Quorvel::Save
