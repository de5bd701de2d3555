#pragma once
// A collectable item: raises the length goal of a kind whose path holds it.
#include "game/Data/Entities/Abstract/FieldObject.h"

namespace Quorvel::Data::Entities {

class Animal;

class CollectableItem : public Abstract::FieldObject {
public:
    CollectableItem() = default;
    explicit CollectableItem(Entities::Animal* animal) : _animal(animal) {}  // authoring

    // The one kind that collects the item; null: every kind does.
    Entities::Animal* Animal() const { return _animal; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Entities::Animal* _animal = nullptr;
};

}  // namespace Quorvel::Data::Entities
