#pragma once
// Sits on a collectable item's template: shows the item's bonus ("+N") and its
// outline, which marks an item that a path currently holds.
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class WorldText;
}

namespace Quorvel::Field {

class CollectableItemView : public Engine::Component {
public:
    void SetStepsBonus(int bonus);
    void SetOutlineActive(bool isActive);

    const std::string& BonusText() const;
    bool IsOutlineActive() const;

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Ref<Engine::WorldText> _text;
    Engine::Ref<Engine::SceneObject> _outline;
};

}  // namespace Quorvel::Field
