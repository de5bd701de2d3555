/*
 * Reads and writes a template's root object as raw JSON. A missing or non-object root is reported
 * and the earlier value kept.
 */
#include "engine/Core/Template.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

ENGINE_REGISTER_ASSET_AS(Engine::Template, "Template")

namespace Engine {

void Template::BindFields(FieldBinder& f) {
    if (f.IsReading()) {
        const nlohmann::json* root = f.Raw("root");
        if (!root || !root->is_object()) f.Error("root", "a template needs a \"root\" object");
        else _root = *root;
    } else {
        f.RawOut("root") = _root;
    }
}

}  // namespace Engine
