#pragma once
// Asset: data owned by the AssetDatabase for the whole run; its identity is its
// address. Its id is its path under assets/ without the extension
// ("levels/Level01"). OnEnable runs once it is loaded (after every asset of the same
// load has been created and bound, in load order); OnDisable at shutdown in reverse
// load order.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Ref.h"

namespace Engine {

class FieldBinder;
class AssetDatabase;

class Asset : public Object {
public:
    ~Asset() override = default;

    const std::string& Id() const { return _id; }
    // The file it was read from (empty for assets made in code).
    const std::filesystem::path& SourceFile() const { return _sourceFile; }
    // The load errors of its own file (wrong types, unknown keys, unresolved
    // references), as logged; empty for assets made in code. Set before OnEnable.
    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

    virtual void BindFields(FieldBinder&) {}
    // The registered type name (ENGINE_REGISTER_ASSET); the C++ name if unregistered.
    virtual std::string_view TypeName() const;

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetDatabase;
    std::string _id;
    std::filesystem::path _sourceFile;
    std::vector<std::string> _loadErrors;
    bool _enabled = false;
};

}  // namespace Engine
