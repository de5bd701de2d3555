/*
 * Builds detached object trees in three ways: from a template's JSON, from a scene's array of
 * nodes, and by copying a live tree component by component. BuildNode is the recursive centre: it
 * checks a node's shape and depth, then passes it to BuildObject or, when it has a "template" key,
 * to BuildInstance, and both come back to it for children. A LoadContext takes the errors and the
 * pending references, while the `where` path grows with the tree and labels each error.
 * ResolvePending has to come last, once the tree stands and its roots are registered, because a
 * field may refer to an object built after it.
 */
#include "engine/Core/ObjectBuilder.h"

#include <utility>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/Template.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {
namespace {

// Deep enough for any real tree; a template that contains itself stops here.
constexpr int MaxDepth = 64;

// Gives the name that errors are filed under. A template without a source file falls back to its
// id, so "templates/Label" reports as "templates/Label.json".
std::string TemplateFile(const Template& t) {
    auto& db = AssetDatabase::Current();
    return t.SourceFile().empty() ? t.Id() + ".json" : db.DisplayName(t.SourceFile());
}

// An empty `where` means the top level and adds no slash: "" and "Cell" give "Cell", then "Cell"
// and "Icon" give "Cell/Icon".
std::string Join(const std::string& where, const std::string& name) { return where.empty() ? name : where + "/" + name; }

// True means `out` was written. A missing key is silent and a value of the wrong type is logged,
// but both leave `out` as it was, so a caller can put a default there first.
bool TakeString(const nlohmann::json& node, const char* key, std::string& out, LoadContext& context, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return false;
    if (!it->is_string()) {
        context.Error(where + ":" + key, "expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Without the key the object keeps its state, which for an instance is the one its template set.
void ReadActive(const nlohmann::json& node, SceneObject& object, LoadContext& context, const std::string& where) {
    auto it = node.find("active");
    if (it == node.end()) return;
    if (!it->is_boolean()) context.Error(where + ":active", "expected true or false");
    else object.SetActive(it->get<bool>());
}

// The `known` list has to match the keys the caller reads. A key that is read but not listed here
// would take effect and still be logged as unknown.
void ReportUnknown(const nlohmann::json& node, std::initializer_list<std::string_view> known, LoadContext& context,
                   const std::string& where) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end())
            context.Error(where + ":" + it.key(), "unknown key");
}

}  // namespace

std::unique_ptr<SceneObject> ObjectBuilder::BuildTemplate(const Template& source) {
    LoadContext context(TemplateFile(source));
    std::vector<SceneObject*> roots;
    // The context gets the address of a vector that is still empty; it must be filled before
    // ResolvePending looks into it. False goes with a single tree whose references start at its
    // root, true with a scene where the first name picks a root.
    context.SetRoots(&roots, false);
    auto root = BuildNode(source.Root(), context, "", 0);
    if (!root) return nullptr;
    roots.push_back(root.get());
    context.ResolvePending();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> ObjectBuilder::BuildScene(const nlohmann::json& objects, const std::string& file) {
    LoadContext context(file);
    std::vector<SceneObject*> roots;
    std::vector<std::unique_ptr<SceneObject>> out;
    context.SetRoots(&roots, true);
    if (!objects.is_array()) {
        context.Error("objects", "expected an array of objects");
        return out;
    }
    for (auto& node : objects) {
        auto object = BuildNode(node, context, "", 0);
        // A bad node costs only itself; the rest of the scene still loads.
        if (!object) continue;
        // The raw pointer stays good after the move below, since moving a unique_ptr does not move
        // the object it owns.
        roots.push_back(object.get());
        out.push_back(std::move(object));
    }
    context.ResolvePending();
    return out;
}

// A null result means the node was dropped and the reason already logged, so callers just skip it.
std::unique_ptr<SceneObject> ObjectBuilder::BuildNode(const nlohmann::json& node, LoadContext& context,
                                                      const std::string& where, int depth) {
    if (!node.is_object()) {
        context.Error(where, "expected an object, got " + std::string(node.type_name()));
        return nullptr;
    }
    // The first node has depth 0, so depths 0 to 64 are built and 65 is refused. An instance
    // spends two levels, one for its own node and one for the template's root: a template with
    // itself as a child goes 0, 1, 2, 3 and so on until it stops here.
    if (depth > MaxDepth) {
        context.Error(where, "objects nested too deep (does a template contain itself?)");
        return nullptr;
    }
    // The presence of the key decides, not its value: "template": 5 still goes to BuildInstance,
    // which logs it and returns null.
    return node.contains("template") ? BuildInstance(node, context, where, depth) : BuildObject(node, context, where, depth);
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildObject(const nlohmann::json& node, LoadContext& context,
                                                        const std::string& where, int depth) {
    std::string name = "Object";
    // "Object" serves as the fallback name and as the label while the real name is unknown, so a
    // bad name in a child of "Menu" is logged at "Menu/Object:name".
    TakeString(node, "name", name, context, Join(where, name));
    std::string here = Join(where, name);
    auto object = SceneObject::CreateDetached(name);
    std::string tag;
    if (TakeString(node, "tag", tag, context, here)) object->SetTag(tag);
    ReadActive(node, *object, context, here);
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, object->GetTransform(), context, here);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            context.Error(here + ":components", "expected an array");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& entry = (*it)[i];
                // The index labels the entry until its type is known, as in "Cell:components[2]";
                // later errors use the type name instead.
                std::string at = here + ":components[" + std::to_string(i) + "]";
                if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                    context.Error(at, "expected { \"type\": \"<component type>\", … }");
                    continue;
                }
                auto type = entry["type"].get<std::string>();
                std::unique_ptr<Component> component;
                // Creation can fail by throwing or by returning null for an unknown type. Either
                // way this one entry is skipped and the loop goes on.
                try {
                    component = TypeRegistry::Instance().CreateComponent(type);
                } catch (const std::exception& e) {
                    context.Error(here + ":" + type, std::string("creating the component failed: ") + e.what());
                    continue;
                }
                if (!component) {
                    context.Error(at + ".type", "unknown component type '" + type + "'");
                    continue;
                }
                if (auto en = entry.find("enabled"); en != entry.end()) {
                    if (en->is_boolean()) component->SetEnabled(en->get<bool>());
                    else context.Error(here + ":" + type + ".enabled", "expected true or false");
                }
                // The object takes ownership before the fields are bound, so `component` is empty
                // from here on and `c` must be used. If BindFields throws, the component stays
                // attached with whatever it had read by then.
                Component& c = object->AttachComponent(std::move(component), false);
                FieldBinder binder(entry, context, here + ":" + type);
                try {
                    c.BindFields(binder);
                } catch (const std::exception& e) {
                    context.Error(here + ":" + type, std::string("reading the fields failed: ") + e.what());
                }
                // These two keys were read above without the binder, so they have to be named here
                // or they would be reported as unknown.
                binder.ReportUnknownKeys({"type", "enabled"});
            }
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            context.Error(here + ":children", "expected an array");
        } else {
            for (auto& child : *it)
                if (auto built = BuildNode(child, context, here, depth + 1)) object->AttachChild(std::move(built));
        }
    }
    ReportUnknown(node, {"name", "tag", "active", "transform", "components", "children"}, context, here);
    return object;
}

// Builds the template's tree first, then lays the node's own settings over it, then adds the extra
// children. A template that is missing or cannot be built yields no object at all.
std::unique_ptr<SceneObject> ObjectBuilder::BuildInstance(const nlohmann::json& node, LoadContext& context,
                                                          const std::string& where, int depth) {
    std::string id;
    if (!TakeString(node, "template", id, context, where)) return nullptr;
    std::string name;
    // `renamed` tells a given name from an absent one; without it the template root's own name
    // would be overwritten. Until the root exists, the template id stands in for the name in error
    // paths.
    bool renamed = TakeString(node, "name", name, context, Join(where, id));
    std::string here = Join(where, renamed ? name : id);

    auto* source = AssetDatabase::Current().Find<Template>(id);
    if (!source) {
        context.Error(here + ":template", "unresolved template '" + id + "'");
        return nullptr;
    }
    // The template's own errors and references belong to the template's file.
    LoadContext inner(TemplateFile(*source));
    std::vector<SceneObject*> innerRoots;
    inner.SetRoots(&innerRoots, false);
    auto root = BuildNode(source->Root(), inner, "", depth + 1);
    if (!root) return nullptr;
    innerRoots.push_back(root.get());
    // This has to happen inside this call, because `innerRoots` ends with it, and before the
    // overrides, which can rename objects that the template's references name by path.
    inner.ResolvePending();

    if (renamed) root->SetName(name);
    // Now the real name is known. For an unnamed instance of "templates/Label" whose root is
    // called "Label", the path changes from "Menu/templates/Label" to "Menu/Label".
    here = Join(where, root->Name());
    std::string tag;
    if (TakeString(node, "tag", tag, context, here)) root->SetTag(tag);
    ReadActive(node, *root, context, here);
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, root->GetTransform(), context, here);

    if (auto it = node.find("overrides"); it != node.end()) {
        if (!it->is_object()) {
            context.Error(here + ":overrides", "expected an object of \"Path:Type.field\": value");
        } else {
            // Runs before the extra children are attached, so an override reaches the template's
            // objects but not those listed under "children" of the same node. The json type keeps
            // its keys sorted, so overrides apply in key order rather than file order, and each
            // path is looked up in the tree as the earlier ones left it.
            for (auto o = it->begin(); o != it->end(); ++o) ApplyOverride(*root, o.key(), o.value(), context, here);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            context.Error(here + ":children", "expected an array");
        } else {
            for (auto& child : *it)
                if (auto built = BuildNode(child, context, here, depth + 1)) root->AttachChild(std::move(built));
        }
    }
    ReportUnknown(node, {"template", "name", "tag", "active", "transform", "overrides", "children"}, context, here);
    return root;
}

// Each key stands alone: a bad value is logged and leaves that part of the transform as it was,
// while the others still apply.
void ObjectBuilder::ReadTransform(const nlohmann::json& j, Transform& t, LoadContext& context, const std::string& where) {
    std::string at = where + ":transform";
    if (!j.is_object()) {
        context.Error(at, "expected { \"position\", \"rotation\", \"scale\" }");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& key = it.key();
        const auto& v = it.value();
        if (key == "position") {
            Vector3 p;
            if (Detail::ReadVector3(v, p)) t.SetLocalPosition(p);
            else context.Error(at + ".position", "expected [x, y, z]");
        } else if (key == "rotation") {
            if (v.is_number()) t.SetLocalRotation(v.get<float>());
            else context.Error(at + ".rotation", "expected degrees about z as a number");
        } else if (key == "scale") {
            Vector3 s;
            if (Detail::ReadVector3(v, s)) {
                // A scale given without z gets 1, since 0 would flatten the object: [2, 3] becomes
                // (2, 3, 1), and so does an object holding just x and y. Position has no such
                // step.
                if (v.is_array() && v.size() == 2) s.z = 1;
                if (v.is_object() && !v.contains("z")) s.z = 1;
                t.SetLocalScale(s);
            } else {
                context.Error(at + ".scale", "expected [x, y, z]");
            }
        } else {
            context.Error(at + "." + key, "unknown key");
        }
    }
}

// Takes the key apart in two cuts. "Child/Path:SpriteRenderer.color" gives the path "Child/Path"
// and the rest "SpriteRenderer.color", which then splits into type and field. Without a colon the
// whole key is the rest, and the empty path stands for the instance's root.
void ObjectBuilder::ApplyOverride(SceneObject& root, const std::string& key, const nlohmann::json& value,
                                  LoadContext& context, const std::string& where) {
    std::string at = where + ":overrides." + key;
    // The last colon counts, so an object name may hold one itself: "A:B:tag" means the tag of
    // "A:B".
    auto colon = key.rfind(':');
    std::string path = colon == std::string::npos ? std::string() : key.substr(0, colon);
    std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
    SceneObject* target = root.Find(path);
    if (!target) {
        context.Error(at, "no object '" + path + "' in the instance");
        return;
    }
    // The first dot counts, so a type name cannot contain one but a field name can: "T.a.b" is
    // field "a.b" of "T".
    auto dot = rest.find('.');
    if (dot == std::string::npos) {
        // The value's type is part of each test, so "active": 1 falls through to the error at the
        // end.
        if (rest == "active" && value.is_boolean()) target->SetActive(value.get<bool>());
        else if (rest == "name" && value.is_string()) target->SetName(value.get<std::string>());
        else if (rest == "tag" && value.is_string()) target->SetTag(value.get<std::string>());
        else context.Error(at, "expected \"Type.field\", or active / name / tag with a value of their type");
        return;
    }
    std::string type = rest.substr(0, dot);
    std::string field = rest.substr(dot + 1);
    Component* component = nullptr;
    // The first component of that type is taken; a second one of the same type on the object
    // cannot be addressed.
    for (auto& c : target->Components())
        if (c->TypeName() == type) {
            component = c.get();
            break;
        }
    if (!component) {
        context.Error(at, "no component '" + type + "' on '" + target->Name() + "'");
        return;
    }
    // Handled here because "enabled" is not a bound field, just as BuildObject reads it apart from
    // the binder.
    if (field == "enabled") {
        if (value.is_boolean()) component->SetEnabled(value.get<bool>());
        else context.Error(at, "expected true or false");
        return;
    }
    // Wrapping the value in an object with this single key lets the component's own BindFields
    // read it the way it reads a whole entry from a file.
    nlohmann::json single = nlohmann::json::object();
    single[field] = value;
    FieldBinder binder(std::as_const(single), context, (path.empty() ? where : where + "/" + path) + ":" + type);
    try {
        component->BindFields(binder);
    } catch (const std::exception& e) {
        context.Error(at, std::string("reading the field failed: ") + e.what());
    }
    // A field name that BindFields did not ask for shows up here, which is how a misspelt override
    // is noticed.
    binder.ReportUnknownKeys();
}

std::unique_ptr<SceneObject> ObjectBuilder::Copy(SceneObject& original) {
    LoadContext context(original.Path());
    context.SetCopySource(&original);
    context.AllowDeferredRefs(true);

    // Copies one node and recurses into its children. The context is shared by the whole walk, so
    // references left pending in one node can be settled after the last node exists.
    struct Walker {
        LoadContext& context;
        std::unique_ptr<SceneObject> Node(SceneObject& src) {
            auto dst = SceneObject::CreateDetached(src.Name());
            dst->SetTag(src.Tag());
            // Copies the object's own flag, not its state in the hierarchy, so an active object
            // under an inactive parent gives an active copy.
            dst->SetActive(src.ActiveSelf());
            auto& st = src.GetTransform();
            auto& dt = dst->GetTransform();
            dt.SetLocalPosition(st.LocalPosition());
            dt.SetLocalRotation(st.LocalRotation());
            dt.SetLocalScale(st.LocalScale());
            for (auto& c : src.Components()) {
                std::string type(c->TypeName());
                std::unique_ptr<Component> copy;
                try {
                    copy = TypeRegistry::Instance().CreateComponent(type);
                } catch (const std::exception& e) {
                    context.Error(src.Path() + ":" + type, std::string("creating the copy failed: ") + e.what());
                    continue;
                }
                if (!copy) {
                    context.Error(src.Path() + ":" + type, "cannot copy a component whose type is not registered");
                    continue;
                }
                // Enabled, like the name, tag and transform above, is not among the bound fields
                // and is carried over by hand.
                copy->SetEnabled(c->Enabled());
                Component& added = dst->AttachComponent(std::move(copy), false);
                // The fields travel through JSON: the source component writes them into `fields`,
                // then the new one reads them back with the same BindFields. State that BindFields
                // does not bind is therefore not copied.
                nlohmann::json fields = nlohmann::json::object();
                try {
                    FieldBinder writer(FieldBinder::WriteTo{fields}, context, src.Path() + ":" + type);
                    c->BindFields(writer);
                    FieldBinder reader(std::as_const(fields), context, src.Path() + ":" + type);
                    added.BindFields(reader);
                } catch (const std::exception& e) {
                    context.Error(src.Path() + ":" + type, std::string("copying the fields failed: ") + e.what());
                }
            }
            for (std::size_t i = 0; i < src.ChildCount(); ++i) dst->AttachChild(Node(src.Child(i)));
            return dst;
        }
    };
    Walker walker{context};
    auto root = walker.Node(original);
    std::vector<SceneObject*> roots{root.get()};
    context.SetRoots(&roots, false);
    context.ResolvePending();
    return root;
}

}  // namespace Engine
