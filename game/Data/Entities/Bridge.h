#pragma once
// A bridge: any paths may cross it, one path a second time at right angles.
#include "game/Data/Entities/Abstract/FieldObject.h"

namespace Quorvel::Data::Entities {

class Bridge : public Abstract::FieldObject {
public:
    Bridge() = default;
    explicit Bridge(bool isVertical) : _isVertical(isVertical) {}  // authoring

    // True: runs up and down (along y); false: left and right.
    bool IsVertical() const { return _isVertical; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    bool _isVertical = false;
};

}  // namespace Quorvel::Data::Entities
