#pragma once
#include "game/Data/Entities/Abstract/LevelObject.h"
#include "game/Data/Entities/Obstacle.h"

namespace Quorvel::Data::Entities {

class LevelObstacle : public Abstract::LevelObject<Obstacle> {
public:
    LevelObstacle() = default;
    LevelObstacle(Obstacle* obstacle, Engine::Vector2Int position, int rotationCount = 0)
        : LevelObject(obstacle, position), _rotationCount(rotationCount) {}

    // The drawing turns by RotationCount % 4 quarter turns clockwise (the remainder
    // keeps the sign, so -1 is a quarter turn counter-clockwise).
    int RotationCount() const { return _rotationCount; }

    void BindFields(Engine::FieldBinder& f) {
        LevelObject::BindFields(f);
        f.Field("RotationCount", _rotationCount);
    }

private:
    int _rotationCount = 0;
};

}  // namespace Quorvel::Data::Entities
