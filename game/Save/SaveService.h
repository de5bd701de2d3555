#pragma once
// The save store behind ISaveService: "save.bin" in the data directory, one compact
// JSON object of key to string (each string the JSON text of the value), members in
// the order their keys entered the store.
//
// Robustness: Save writes a temporary file and renames it over "save.bin", so an
// interrupted save leaves the previous file. A failed Save is logged and the store in
// memory stays as it was. Nothing here throws at start-up.
//
// A file that cannot be a save is moved aside unread, logged with what is wrong, and
// the store starts empty: anything but a regular file (a directory, a link to a
// device), a file larger than MaxFileBytes (saves are a few KB), an empty one, one
// that does not parse or holds no JSON object, and one nesting arrays or objects
// deeper than MaxDepth, in the file or inside a value's text (the game's values are
// flat, and a deep one would blow the stack of every later dump). The first fault in
// the file is the one named. A member whose value is not a string keeps that value's
// JSON text.
//
// Nothing the player had is lost to a value the game cannot read: when a key whose
// stored text did not decode for its reader is overwritten, the next Save first
// writes the file as it was read beside the save (once per run, logged).
//
// Files beside the save are numbered per series, the highest number the newest:
// "save.bin.corrupt.1", "save.bin.corrupt.2", … for files moved aside, and
// "save.bin.before-overwrite.1", … for copies kept before an overwrite. Each series
// keeps its newest KeptCopies; names outside the numbering are left alone.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Save {

class SaveService : public Abstract::ISaveService {
public:
    static constexpr const char* FileName = "save.bin";
    static constexpr const char* CorruptSeries = ".corrupt";
    static constexpr const char* BeforeOverwriteSeries = ".before-overwrite";
    static constexpr int MaxDepth = 16;
    static constexpr std::uintmax_t MaxFileBytes = 1 << 20;
    static constexpr int KeptCopies = 5;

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

protected:
    void OnUnreadable(const std::string& key) const override;

private:
    void Load();
    void MoveAside(const std::string& reason);
    // Whether the copy was written; without it Save writes nothing.
    bool KeepTheFileAsRead();

    std::filesystem::path _savePath;
    nlohmann::ordered_json _data = nlohmann::ordered_json::object();
    // The file's text as loaded, until a copy of it has been kept.
    std::optional<std::string> _loadedText;
    // Keys whose stored text a reader could not decode, and those of them since overwritten.
    mutable std::set<std::string> _unreadable;
    std::vector<std::string> _overwrittenUnreadable;
};

}  // namespace Quorvel::Save
