/*
 * Places a Bridge asset on one level cell, leaving storage and field binding to the LevelObject
 * base.
 */
#pragma once
#include "game/Data/Entities/Abstract/LevelObject.h"
#include "game/Data/Entities/Bridge.h"

namespace Quorvel::Data::Entities {

class LevelBridge : public Abstract::LevelObject<Bridge> {
public:
    LevelBridge() = default;
    LevelBridge(Bridge* bridge, Engine::Vector2Int position) : LevelObject(bridge, position) {}
};

}  // namespace Quorvel::Data::Entities
