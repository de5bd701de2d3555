/*
 * Pairs an animal kind with an ordered list of cells, as a value that can be copied, compared and
 * bound.
 */
#pragma once
// One expected path of a scripted tutorial.
#include <vector>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Math.h"

namespace Quorvel::Data::Entities {

class Animal;

class AnimalPath {
public:
    AnimalPath() = default;
    AnimalPath(Entities::Animal* animal, std::vector<Engine::Vector2Int> path) : _animal(animal), _path(std::move(path)) {}

    Entities::Animal* Animal() const { return _animal; }
    const std::vector<Engine::Vector2Int>& Path() const { return _path; }

    void BindFields(Engine::FieldBinder& f);

    // Kinds compare by address and cells in order, so the same cells listed in reverse are not
    // equal.
    bool operator==(const AnimalPath&) const = default;

private:
    // Not owned: copies of the record point to the same kind.
    Entities::Animal* _animal = nullptr;
    std::vector<Engine::Vector2Int> _path;
};

}  // namespace Quorvel::Data::Entities
