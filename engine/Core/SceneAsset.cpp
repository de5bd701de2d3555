/*
 * Reads and writes a scene's object list as raw JSON, leaving its entries unchecked until the
 * scene is built.
 */
#include "engine/Core/SceneAsset.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET_AS(Engine::SceneAsset, "Scene")

namespace Engine {

void SceneAsset::BindFields(FieldBinder& f) {
    if (f.IsReading()) {
        const nlohmann::json* objects = f.Raw("objects");
        // No value means an empty scene, not an error.
        if (!objects) _objects = nlohmann::json::array();
        else if (!objects->is_array()) f.Error("objects", "a scene's \"objects\" must be an array");
        else _objects = *objects;
    } else {
        f.RawOut("objects") = _objects;
    }
}

}  // namespace Engine
