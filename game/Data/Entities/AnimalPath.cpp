/*
 * Binds the kind and its list of cells; the class is a plain record, not an asset.
 */
#include "game/Data/Entities/AnimalPath.h"

#include "game/Data/Entities/Animal.h"

namespace Quorvel::Data::Entities {

void AnimalPath::BindFields(Engine::FieldBinder& f) {
    f.Field("Animal", _animal);
    f.Field("Path", _path);
}

}  // namespace Quorvel::Data::Entities
