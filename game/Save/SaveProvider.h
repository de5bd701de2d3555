#pragma once
// The save store's provider (assets/providers/SaveProvider.json). The store reads
// its file on the first Get of the run; the cache is set only once that has returned.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Save {

class SaveProvider : public Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService> {
public:
    std::shared_ptr<Save::Abstract::ISaveService> Get() override;

private:
    std::shared_ptr<Save::Abstract::ISaveService> _service;
};

}  // namespace Quorvel::Save
