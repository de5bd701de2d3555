/*
 * Registers the component and binds the layer name and order its whole block sorts by.
 */
#include "engine/Render/SortingGroup.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SortingGroup)

void SortingGroup::BindFields(FieldBinder& f) {
    f.Field("sortingLayer", _sortingLayer);
    f.Field("sortingOrder", _sortingOrder);
}

}  // namespace Engine
