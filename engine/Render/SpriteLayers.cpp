/*
 * Registers the component and binds its renderer list; SpriteRenderer, only forward-declared in
 * the header, is included here.
 */
#include "engine/Render/SpriteLayers.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/SpriteRenderer.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(SpriteLayers)

void SpriteLayers::BindFields(FieldBinder& f) { f.Field("renderers", _renderers); }

}  // namespace Engine
