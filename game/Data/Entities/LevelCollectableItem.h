#pragma once
#include "game/Data/Entities/Abstract/LevelObject.h"
#include "game/Data/Entities/CollectableItem.h"

namespace Quorvel::Data::Entities {

class LevelCollectableItem : public Abstract::LevelObject<CollectableItem> {
public:
    LevelCollectableItem() = default;
    LevelCollectableItem(CollectableItem* item, Engine::Vector2Int position, int stepsLimitIncrease = 0)
        : LevelObject(item, position), _stepsLimitIncrease(stepsLimitIncrease) {}

    // Cells the item adds to the length goal of a kind whose path holds it, once per
    // pass over its cell.
    int StepsLimitIncrease() const { return _stepsLimitIncrease; }

    void BindFields(Engine::FieldBinder& f) {
        LevelObject::BindFields(f);
        f.Field("StepsLimitIncrease", _stepsLimitIncrease);
    }

private:
    int _stepsLimitIncrease = 0;
};

}  // namespace Quorvel::Data::Entities
