/*
 * Holds the settings as one JSON tree and walks it from the root for each dotted key. A load
 * replaces the whole tree instead of merging into it, and any failure leaves an empty object, so
 * lookups then give their defaults.
 */
#include "engine/Platform/Settings.h"

#include <fstream>
#include <sstream>

namespace Engine {

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

void Settings::LoadFile(const std::filesystem::path& file) {
    // Recorded before opening, so File() names the path even when nothing was there.
    _file = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("no settings file at {}; using defaults", file.string());
        _root = nlohmann::json::object();
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), file.string());
}

void Settings::LoadText(std::string_view jsonText, std::string_view origin) {
    try {
        auto parsed = nlohmann::json::parse(jsonText);
        // Thrown into the catch below, so valid JSON of the wrong shape, such as [1], ends like a
        // syntax error.
        if (!parsed.is_object()) throw std::runtime_error("the settings are not a JSON object");
        _root = std::move(parsed);
    } catch (const std::exception& e) {
        Log::Error("cannot read {}: {}; using defaults", origin, e.what());
        _root = nlohmann::json::object();
    }
}

void Settings::Clear() {
    _root = nlohmann::json::object();
    _file.clear();
}

// "Platform.DataDirectory" takes two passes: "Platform" from the root, then "DataDirectory" inside
// it. The pointer leads into the tree, so don't hold it across a load, Set or Clear.
const nlohmann::json* Settings::Find(std::string_view key) const {
    const nlohmann::json* node = &_root;
    while (true) {
        auto dot = key.find('.');
        auto part = key.substr(0, dot);
        if (!node->is_object()) return nullptr;
        auto it = node->find(std::string(part));
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

// True for a key holding null, although Get returns the default for it.
bool Settings::Has(std::string_view key) const { return Find(key) != nullptr; }

void Settings::Set(std::string_view key, nlohmann::json value) {
    nlohmann::json* node = &_root;
    while (true) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        // Also turns the null that operator[] inserts for a new section into an object. A plain
        // value in the way is lost: setting "A.B" while A is 3 discards the 3.
        if (!node->is_object()) *node = nlohmann::json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        key.remove_prefix(dot + 1);
    }
}

}  // namespace Engine
