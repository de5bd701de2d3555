#pragma once
// A fence closing one side of its cell. The template is drawn unrotated, so every
// side has a fence asset of its own.
#include <cstdint>

#include "game/Data/Entities/Abstract/FieldObject.h"

namespace Quorvel::Data::Entities {

// The side of a cell. A fence lies between two side-by-side cells when either cell
// lists the side that faces the other.
enum class FenceSide : std::int32_t {
    Top = 0,     // towards y + 1
    Right = 1,   // towards x + 1
    Bottom = 2,  // towards y - 1
    Left = 3,    // towards x - 1
};

class Fence : public Abstract::FieldObject {
public:
    Fence() = default;
    explicit Fence(FenceSide side) : _side(side) {}  // authoring

    FenceSide Side() const { return _side; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    FenceSide _side = FenceSide::Top;
};

}  // namespace Quorvel::Data::Entities
