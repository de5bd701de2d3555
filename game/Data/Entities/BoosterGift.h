#pragma once
// Boosters a level grants, on start or on a pass.
#include "engine/Core/FieldBinder.h"
#include "game/Data/Entities/BoosterType.h"

namespace Quorvel::Data::Entities {

class BoosterGift {
public:
    BoosterGift() = default;
    BoosterGift(Boosters::BoosterType type, int amount, bool isGivenOnStart)
        : _type(type), _amount(amount), _isGivenOnStart(isGivenOnStart) {}

    Boosters::BoosterType Type() const { return _type; }
    int Amount() const { return _amount; }
    // True: granted when the level starts; false: when it is passed.
    bool IsGivenOnStart() const { return _isGivenOnStart; }

    void BindFields(Engine::FieldBinder& f) {
        f.Field("Type", _type);
        f.Field("Amount", _amount);
        f.Field("IsGivenOnStart", _isGivenOnStart);
    }

private:
    Boosters::BoosterType _type = Boosters::BoosterType::Hint;
    int _amount = 0;
    bool _isGivenOnStart = false;
};

}  // namespace Quorvel::Data::Entities
