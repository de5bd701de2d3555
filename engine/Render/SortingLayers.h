#pragma once
// Sorting layers, named and ordered: earlier layers are drawn first (further back).
// The game names its layers in assets/settings.json, key "Render" → "SortingLayers";
// "Default" always exists and comes first. When the file or the key is missing only
// "Default" exists (BuiltIn). A name that is not a layer is reported once in the log
// and sorts as "Default".
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {

class SortingLayers {
public:
    SortingLayers();

    static const std::vector<std::string>& BuiltIn();

    // Reads the list from a settings file; keeps the current list when the file has none.
    void LoadSettings(const std::filesystem::path& settingsFile);
    void SetNames(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return _names; }

    // Draw rank of a layer: its index in the list.
    int IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::vector<std::string> _names;
    mutable std::unordered_set<std::string> _reported;
};

}  // namespace Engine
