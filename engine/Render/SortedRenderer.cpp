/*
 * Binds the layer name and order under the field names SortingGroup also uses.
 */
#include "engine/Render/SortedRenderer.h"

#include "engine/Core/FieldBinder.h"

namespace Engine {

void SortedRenderer::BindFields(FieldBinder& f) {
    f.Field("sortingLayer", _sortingLayer);
    f.Field("sortingOrder", _sortingOrder);
}

}  // namespace Engine
