// The template and scene loader with instantiation: any JSON as a template's root or
// as a scene's object list, built into the running scene, run for a frame and
// destroyed, with the game's real assets and types loaded. Load errors are logged;
// nothing may crash. The file is parsed as the asset database parses it; the seeds in
// fuzz/seeds/template nest objects and values at and just past its depth bound, so the
// runs start where deep trees meet the builder.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/JsonDocument.h"
#include "engine/Core/ObjectBuilder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& engine = Fuzz::EngineWithAssets();
    nlohmann::json doc;
    try {
        doc = Engine::JsonDocument::Parse({reinterpret_cast<const char*>(data), size});
    } catch (const std::exception&) {
        return 0;  // malformed or nested past the bound: a load error naming the file
    }
    // A scene file ({"objects": [...]}) or a bare object list builds as a scene.
    const nlohmann::json* objects = doc.is_array() ? &doc : nullptr;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) objects = &doc["objects"];
    if (objects) {
        auto built = Engine::ObjectBuilder::BuildScene(*objects, "fuzz/scene.json");
        built.clear();
        return 0;
    }
    if (!doc.is_object()) return 0;
    Engine::Template source;
    Engine::LoadContext context("fuzz/template.json");
    const nlohmann::json wrapped = doc.contains("root") ? doc : nlohmann::json{{"root", doc}};
    Engine::FieldBinder binder(wrapped, context);
    try {
        source.BindFields(binder);
    } catch (const std::exception&) {
        return 0;  // reported as a load error by the database in the game
    }
    auto copy = Engine::Instantiate(source);
    engine.Step();
    if (copy) Engine::Destroy(*copy.Get());
    engine.Step();
    return 0;
}
