#pragma once
// The save store behind ISaveService: "save.bin" in the data directory, one compact
// JSON object of key to string (each string the JSON text of the value), members in
// the order their keys entered the store.
//
// Robustness: Save writes a temporary file and renames it over "save.bin", so an
// interrupted save leaves the previous file. A file that cannot be read or parsed is
// moved aside as "save.bin.corrupt", logged, and the store starts empty; a member
// whose value is not a string keeps that value's JSON text. A failed Save is logged
// and the store in memory stays as it was. Nothing here throws at start-up. A file
// nesting arrays or objects deeper than MaxDepth (in the file or inside a value's
// text) counts as broken too: the game's own values are flat.
#include <string_view>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Save {

class SaveService : public Abstract::ISaveService {
public:
    static constexpr const char* FileName = "save.bin";
    static constexpr const char* CorruptSuffix = ".corrupt";
    static constexpr int MaxDepth = 16;

    // Reads "save.bin" in the platform's data directory.
    SaveService();
    // Reads the given file (tests).
    explicit SaveService(std::filesystem::path savePath);

    void Save() override;
    std::optional<std::string> ReadText(const std::string& key) const override;
    void WriteText(const std::string& key, std::string jsonText) override;

    const std::filesystem::path& SavePath() const { return _savePath; }
    // The file's text as Save writes it.
    std::string Serialize() const;

private:
    void Load();
    void MoveAside(const std::string& reason);

    std::filesystem::path _savePath;
    nlohmann::ordered_json _data = nlohmann::ordered_json::object();
};

}  // namespace Quorvel::Save
