/*
 * Binds an animal kind's two colours and two templates, and registers the class as an asset type
 * under the short name "Animal".
 */
#include "game/Data/Entities/Animal.h"

#include "engine/Core/TypeRegistry.h"
#include "engine/Core/Template.h"

namespace Quorvel::Data::Entities {

void Animal::BindFields(Engine::FieldBinder& f) {
    f.Field("Color", _color);
    f.Field("TrackColor", _trackColor);
    f.Field("AnimalTemplate", _animalTemplate);
    f.Field("HomeTemplate", _homeTemplate);
}

}  // namespace Quorvel::Data::Entities

ENGINE_REGISTER_ASSET_AS(Quorvel::Data::Entities::Animal, "Animal")
