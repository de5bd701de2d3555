#pragma once
// A cell appended to a kind's path.
#include "engine/Core/Math.h"

namespace Quorvel::Data::Entities {
class Animal;
}

namespace Quorvel::Field {

class CellAddedEventArgs {
public:
    CellAddedEventArgs(const Data::Entities::Animal* animal, Engine::Vector2Int cellPosition, bool isFirst,
                       bool isPathComplete)
        : _animal(animal), _cellPosition(cellPosition), _isFirst(isFirst), _isPathComplete(isPathComplete) {}

    const Data::Entities::Animal* Animal() const { return _animal; }
    Engine::Vector2Int CellPosition() const { return _cellPosition; }
    // The cell is the path's only cell.
    bool IsFirst() const { return _isFirst; }
    // Every animal and the home are on the path after the addition.
    bool IsPathComplete() const { return _isPathComplete; }

    bool operator==(const CellAddedEventArgs&) const = default;

private:
    const Data::Entities::Animal* _animal;
    Engine::Vector2Int _cellPosition;
    bool _isFirst;
    bool _isPathComplete;
};

}  // namespace Quorvel::Field
