/*
 * Collects the errors of one load and turns its waiting "#path" references into objects once the
 * tree stands. The roots must be set before references are resolved; each path is then walked to
 * an object, and the stored callback assigns it to its field. A reference that fails is reported
 * through the same error list and the rest still run.
 */
#include "engine/Core/LoadContext.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

void LoadContext::Error(std::string_view field, std::string_view message) {
    std::string text = field.empty() ? fmt::format("{}: {}", _file, message) : fmt::format("{}: {}: {}", _file, field, message);
    // A template's errors come back with every instance: logged and kept once.
    const bool fresh = !FrameLoop::HasCurrent() || AssetDatabase::Current().RecordError(text);
    // Without a loop there is no database to ask, so every error is logged. A repeated error is
    // not logged again but still joins this load's own list.
    if (fresh) Log::Error("load error: {}", text);
    _errors.push_back(std::move(text));
}

void LoadContext::ResolvePending() {
    // Moved out first, so a reference added by an assign callback lands in the fresh list instead
    // of growing the one being walked.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& p : pending) {
        SceneObject* object = nullptr;
        if (_roots && !_roots->empty()) {
            if (!p.path.empty() && p.path[0] == '$') {
                // Child indices from the copied root, "$0/2/1".
                object = (*_roots)[0];
                std::string_view rest = std::string_view(p.path).substr(1);
                // "$0/2/1" takes child 0 of the copied root, then child 2 of that, then child 1. A
                // bare "$" skips the loop and means the root itself.
                while (!rest.empty() && object) {
                    auto slash = rest.find('/');
                    auto part = rest.substr(0, slash);
                    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                    // Anything but a child index resolves to nothing (and is reported below).
                    std::size_t index = 0;
                    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
                    // The number must fill the whole part: "2x" parses as 2 but stops early, so it
                    // is refused.
                    const bool isIndex = ec == std::errc() && end == part.data() + part.size() && !part.empty();
                    object = isIndex && index < object->ChildCount() ? &object->Child(index) : nullptr;
                }
            } else if (_scopeIsRoots) {
                std::string_view path = p.path;
                auto slash = path.find('/');
                auto first = path.substr(0, slash);
                // The first root with the name decides; a later root of the same name is not
                // tried, even if the rest of the path fails.
                for (SceneObject* r : *_roots)
                    if (r->Name() == first) {
                        object = slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
                        break;
                    }
            } else {
                object = (*_roots)[0]->Find(p.path);
            }
        }
        if (!object) {
            Error(p.field, "unresolved reference '#" + p.path + "'");
            continue;
        }
        Component* exact = nullptr;
        if (p.componentIndex >= 0 && static_cast<std::size_t>(p.componentIndex) < object->Components().size())
            exact = object->Components()[static_cast<std::size_t>(p.componentIndex)].get();
        if (!p.assign(*object, exact))
            Error(p.field, "'#" + p.path + "' has no component of the type this field needs");
    }
}

}  // namespace Engine
