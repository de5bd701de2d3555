#pragma once
// AssetDatabase (a FrameLoop service): every asset of the run, by id.
//
// LoadAll(root) reads the files under root. JSON files with a "type" are assets of
// that registered type; JSON files without one (settings, string tables) are left to
// whoever reads them; other files go to the loader registered for their extension
// and are skipped when there is none. The load runs in three steps, so that the
// order of files never matters for references:
//   1. create every asset object,
//   2. bind their fields (asset references resolve to objects of step 1),
//   3. OnEnable, in load order: the ids listed in manifest.json
//      ({ "loadFirst": ["providers/SaveProvider", …] }) in that order, then the rest by id.
// At shutdown OnDisable runs in reverse load order.
// Threads: LoadAll reads and parses the JSON files on a few threads of its own, joined
// before it goes on, and frees the parsed documents on another while the assets
// enable. Everything else (creating, binding, enabling, logging) runs on the calling
// thread in file order, so what it does and logs is what one thread would do.
// Load errors (malformed JSON with line and column, nesting past
// JsonDocument::MaxDepth, unknown types or fields, unresolved references) are logged
// as "<file>: <field>: <what>", collected in Errors() and, those of one asset file,
// in that asset's LoadErrors(); never thrown.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Asset.h"
#include "engine/Core/FrameLoop.h"

namespace Engine {

class AssetDatabase {
public:
    using FileLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, const std::string& id)>;

    explicit AssetDatabase(FrameLoop& loop);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    static AssetDatabase& Current();

    void LoadAll(const std::filesystem::path& assetsRoot);

    // One JSON asset from text (tests, tools): created, bound, enabled. `file` names
    // it in errors (default "<id>.json"). Returns nullptr when it cannot be created.
    Asset* LoadFromString(std::string id, std::string_view json, std::string file = {});

    template <class T> T& Get(std::string_view id) {
        Asset* a = FindAsset(id);
        if (!a) throw std::out_of_range("no asset '" + std::string(id) + "'");
        auto* t = dynamic_cast<T*>(a);
        if (!t) throw std::out_of_range("asset '" + std::string(id) + "' is a " + std::string(a->TypeName()) + ", not the type asked for");
        return *t;
    }
    template <class T> T* Find(std::string_view id) { return dynamic_cast<T*>(FindAsset(id)); }
    Asset* FindAsset(std::string_view id) const;
    // In load order.
    template <class T> std::vector<T*> All() {
        std::vector<T*> out;
        for (auto& a : _assets)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }

    // Loaders for non-JSON files by extension ("svg", "png", "ogg", "wav", "ttf"; no dot).
    static void RegisterFileLoader(std::string extension, FileLoader loader);

    // An asset made in code: owned by the database from now on, enabled at once.
    template <class T> T& Add(std::string id, std::unique_ptr<T> asset) {
        T& ref = *asset;
        AddAsset(std::move(id), std::unique_ptr<Asset>(std::move(asset)));
        return ref;
    }

    const std::filesystem::path& Root() const { return _root; }
    const std::vector<std::string>& Errors() const { return _errors; }
    // Every load error of the run ends up here (templates and scenes built later too),
    // each text once; returns whether it was new.
    bool RecordError(std::string message) {
        if (!_errorSet.insert(message).second) return false;
        _errors.push_back(std::move(message));
        return true;
    }

    // The name of a file in messages: relative to the root when under it.
    std::string DisplayName(const std::filesystem::path& file) const;

    // OnDisable of every asset, newest first (the loop runs this at shutdown).
    void Shutdown();

private:
    void AddAsset(std::string id, std::unique_ptr<Asset> asset);
    void Enable(Asset& asset);
    std::unique_ptr<Asset> Create(const std::filesystem::path& file, const std::string& id, nlohmann::json& doc,
                                  const std::string& display, bool& isJson);
    void Bind(Asset& asset, const nlohmann::json& doc, const std::string& display);

    FrameLoop& _loop;
    std::filesystem::path _root;
    std::vector<std::unique_ptr<Asset>> _assets;  // load order
    std::map<std::string, Asset*, std::less<>> _byId;
    std::vector<std::string> _errors;
    std::set<std::string, std::less<>> _errorSet;
    bool _shutDown = false;
};

}  // namespace Engine
