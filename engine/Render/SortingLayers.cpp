/*
 * Keeps the ordered layer names and turns a name into its draw rank. Settings loading goes through
 * SetNames, which keeps "Default" at index 0, and IndexOf relies on that for its fallback.
 */
#include "engine/Render/SortingLayers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace Engine {

const std::vector<std::string>& SortingLayers::BuiltIn() {
    static const std::vector<std::string> names{"Default"};
    return names;
}

SortingLayers::SortingLayers() : _names(BuiltIn()) {}

void SortingLayers::LoadSettings(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) return;
    try {
        auto json = nlohmann::json::parse(in);
        auto render = json.find("Render");
        if (render == json.end() || !render->is_object()) return;
        auto layers = render->find("SortingLayers");
        if (layers == render->end()) return;
        std::vector<std::string> names;
        // A non-string entry throws here, before SetNames, so the current list stays whole.
        for (auto& n : *layers) names.push_back(n.get<std::string>());
        SetNames(std::move(names));
    } catch (const std::exception& e) {
        Log::Error("{}: Render.SortingLayers: {}", settingsFile.string(), e.what());
    }
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    // ["Back", "Front"] becomes Default 0, Back 1, Front 2.
    if (names.empty() || names.front() != "Default") names.insert(names.begin(), "Default");
    _names = std::move(names);
    // Names reported against the old list may be reported again against the new one.
    _reported.clear();
}

bool SortingLayers::Contains(std::string_view name) const {
    for (auto& n : _names)
        if (n == name) return true;
    return false;
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == name) return static_cast<int>(i);
    // insert().second is true only for a name not yet in the set, which limits the log to one line
    // per name.
    if (_reported.insert(std::string(name)).second) Log::Error("unknown sorting layer '{}', drawn as Default", name);
    return IndexOf("Default");
}

}  // namespace Engine
