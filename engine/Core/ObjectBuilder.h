#pragma once
// ObjectBuilder: turns the JSON of templates and scenes into object trees.
//
// Object: { "name": "Cell", "tag": "Cell", "active": true,
//           "transform": { "position": [x, y, z], "rotation": degrees, "scale": [x, y, z] },
//           "components": [ { "type": "CellView", "enabled": true, <fields> } ],
//           "children": [ <object or instance> ] }
// Instance of a template: { "template": "templates/Label", "name": …, "tag": …,
//           "active": …, "transform": { only the keys given replace the template's },
//           "overrides": { "TextView.text": "+1",
//                          "Child/Path:SpriteRenderer.color": [1, 0, 0, 1],
//                          "Child/Path:active": false } ,
//           "children": [ extra children ] }
// In-file references "#A/B" are resolved once the whole tree of the file is built:
// in a template relative to its root ("#" is the root itself), in a scene the first
// name picks a root object. An override's references belong to the file that holds
// the override. Errors are logged through the LoadContext and skip only what is bad.
// No callbacks run here.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/LoadContext.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

class Template;

class ObjectBuilder {
public:
    // A template's tree, detached (not yet in a scene).
    static std::unique_ptr<SceneObject> BuildTemplate(const Template& source);
    // A scene file's root objects, detached, in document order.
    static std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& objects, const std::string& file);
    // A deep copy of original's tree, detached.
    static std::unique_ptr<SceneObject> Copy(SceneObject& original);

private:
    static std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, LoadContext& context,
                                                  const std::string& where, int depth);
    static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, LoadContext& context,
                                                    const std::string& where, int depth);
    static std::unique_ptr<SceneObject> BuildInstance(const nlohmann::json& node, LoadContext& context,
                                                      const std::string& where, int depth);
    static void ReadTransform(const nlohmann::json& j, Transform& t, LoadContext& context, const std::string& where);
    static void ApplyOverride(SceneObject& root, const std::string& key, const nlohmann::json& value,
                              LoadContext& context, const std::string& where);
};

}  // namespace Engine
