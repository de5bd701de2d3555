#pragma once
// An animal kind. A kind is its asset: every table of the game keys on the address.
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Math.h"
#include "game/Data/Entities/Abstract/FieldEntity.h"

namespace Engine {
class Template;
}

namespace Quorvel::Data::Entities {

class Animal : public Abstract::FieldEntity {
public:
    Animal() = default;
    // Authoring (tests and tools); the game only reads kinds loaded from assets.
    Animal(Engine::Color color, Engine::Color trackColor) : _color(color), _trackColor(trackColor) {}

    // Highlight of the cells on the kind's path and of its goal plates.
    Engine::Color Color() const { return _color; }
    // The path pieces drawn on the kind's cells.
    Engine::Color TrackColor() const { return _trackColor; }
    // One animal of the kind (root carries an AnimalView); null until the views exist.
    Engine::Template* AnimalTemplate() const { return _animalTemplate; }
    // The kind's home (root carries a HomeView).
    Engine::Template* HomeTemplate() const { return _homeTemplate; }

    void BindFields(Engine::FieldBinder& f) override;

private:
    Engine::Color _color;
    Engine::Color _trackColor;
    Engine::Template* _animalTemplate = nullptr;
    Engine::Template* _homeTemplate = nullptr;
};

}  // namespace Quorvel::Data::Entities
