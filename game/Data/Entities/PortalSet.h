#pragma once
// Two portals that lead to each other.
#include "engine/Core/FieldBinder.h"
#include "game/Data/Entities/LevelPortal.h"

namespace Quorvel::Data::Entities {

class PortalSet {
public:
    PortalSet() = default;
    PortalSet(LevelPortal portal, LevelPortal portal2) : _portal(portal), _portal2(portal2) {}

    const LevelPortal& Portal() const { return _portal; }
    const LevelPortal& Portal2() const { return _portal2; }

    // Authoring: places the first end while it has no asset, else the second.
    void SetNewPortalData(Entities::Portal* portal, Engine::Vector2Int position) {
        if (_portal.FieldObj() == nullptr)
            _portal = LevelPortal(portal, position);
        else
            _portal2 = LevelPortal(portal, position);
    }

    void BindFields(Engine::FieldBinder& f) {
        f.Field("Portal", _portal);
        f.Field("Portal2", _portal2);
    }

private:
    LevelPortal _portal;
    LevelPortal _portal2;
};

}  // namespace Quorvel::Data::Entities
