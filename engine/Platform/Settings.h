#pragma once
// Engine settings from assets/settings.json: one JSON object whose sections belong
// to the modules ("Platform", "Analytics", "Render"…). Keys are looked up with dots
// through nested objects: Get<std::string>("Platform.DataDirectory", "").
//
// The app loads the file once at start-up (Platform::Initialize); tests may load the
// real file, set single keys or clear everything. A missing file is an empty set of
// settings; a broken one is logged and treated as empty, so a bad edit never stops
// the game from starting.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace Engine {

class Settings {
public:
    // The settings of this run (one per process).
    static Settings& Current();

    void LoadFile(const std::filesystem::path& file);
    void LoadText(std::string_view jsonText, std::string_view origin = "settings");
    void Clear();

    bool Has(std::string_view key) const;
    // The value under a dotted key, or nullptr.
    const nlohmann::json* Find(std::string_view key) const;

    // The value converted to T, or the default when the key is absent; a value of the
    // wrong type is logged and gives the default.
    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        const nlohmann::json* v = Find(key);
        if (!v || v->is_null()) return defaultValue;
        try {
            return v->get<T>();
        } catch (const std::exception& e) {
            Log::Warning("setting {} has the wrong type: {}", key, e.what());
            return defaultValue;
        }
    }
    std::string GetString(std::string_view key, std::string defaultValue = {}) const {
        return Get<std::string>(key, std::move(defaultValue));
    }

    // Sets a dotted key, creating the sections on the way (tests, developer overrides).
    void Set(std::string_view key, nlohmann::json value);

    const std::filesystem::path& File() const { return _file; }

private:
    nlohmann::json _root = nlohmann::json::object();
    std::filesystem::path _file;
};

}  // namespace Engine
