#pragma once
// LoadContext: what one load (an asset file, a template instance, a scene, a copy)
// shares between the FieldBinders it runs: the file name for error messages, the
// errors collected, and the in-file references ("#path") waiting for their tree to
// be complete.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;
class Component;
class Object;

class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}

    const std::string& File() const { return _file; }

    // Logs "<file>: <field>: <message>" as an error and keeps it.
    void Error(std::string_view field, std::string_view message);
    const std::vector<std::string>& Errors() const { return _errors; }

    // Assigns the resolved object (and, for copies, the exact component) to a field;
    // false when the object lacks what the field needs.
    using RefAssign = std::function<bool(SceneObject& object, Component* exact)>;
    struct PendingRef {
        std::string path;          // "#A/B" form without the '#', or "$i/j/k" child indices
        int componentIndex = -1;   // copies: which component of the object
        std::string field;
        RefAssign assign;
    };
    void AddPendingRef(PendingRef ref) { _pending.push_back(std::move(ref)); }
    bool AllowsInFileRefs() const { return _roots != nullptr || _allowDeferred; }

    // Resolves the pending references against roots: a path's first name picks a
    // root when scopeIsRoots, otherwise paths are relative to roots[0].
    void SetRoots(const std::vector<SceneObject*>* roots, bool scopeIsRoots) {
        _roots = roots;
        _scopeIsRoots = scopeIsRoots;
    }
    void AllowDeferredRefs(bool allow) { _allowDeferred = allow; }
    void ResolvePending();

    // Copies (Instantiate of an object): pointers and refs outside the copied tree are
    // carried through this table unchanged.
    std::vector<const void*>& External() { return _external; }
    SceneObject* CopySource() const { return _copySource; }
    void SetCopySource(SceneObject* root) { _copySource = root; }
    bool IsCopy() const { return _copySource != nullptr; }

private:
    std::string _file;
    std::vector<std::string> _errors;
    std::vector<PendingRef> _pending;
    const std::vector<SceneObject*>* _roots = nullptr;
    bool _scopeIsRoots = false;
    bool _allowDeferred = false;
    std::vector<const void*> _external;
    SceneObject* _copySource = nullptr;
};

}  // namespace Engine
