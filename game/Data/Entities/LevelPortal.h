/*
 * Places one portal end on a level cell.
 */
#pragma once
#include "game/Data/Entities/Abstract/LevelObject.h"
#include "game/Data/Entities/Portal.h"

namespace Quorvel::Data::Entities {

class LevelPortal : public Abstract::LevelObject<Portal> {
public:
    LevelPortal() = default;
    LevelPortal(Portal* portal, Engine::Vector2Int position) : LevelObject(portal, position) {}

    // Authoring: no asset, cell (-1, -1).
    void Clear() {
        // A first end emptied this way is the one PortalSet::SetNewPortalData fills next.
        SetFieldObj(nullptr);
        SetPosition({-1, -1});
    }
};

}  // namespace Quorvel::Data::Entities
