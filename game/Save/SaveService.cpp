#include "game/Save/SaveService.h"

#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Platform.h"

namespace Quorvel::Save {

SaveService::SaveService() : SaveService(Engine::Platform::DataDirectory() / FileName) {}

SaveService::SaveService(std::filesystem::path savePath) : _savePath(std::move(savePath)) { Load(); }

void SaveService::Load() {
    std::error_code ec;
    auto temp = Engine::AtomicFile::TempPathOf(_savePath);
    if (std::filesystem::exists(temp, ec)) {
        // Left by a save that never reached its rename; the file itself is the last good one.
        Engine::Log::Warning("dropping {}, left over from an interrupted save", temp.filename().string());
        std::filesystem::remove(temp, ec);
    }
    if (!std::filesystem::exists(_savePath, ec)) return;

    auto text = Engine::AtomicFile::ReadAll(_savePath);
    if (!text) {
        MoveAside("the file cannot be read");
        return;
    }
    std::string_view content = *text;
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(content);
    } catch (const std::exception& e) {
        MoveAside(e.what());
        return;
    }
    if (!parsed.is_object()) {
        MoveAside("the file does not hold a JSON object");
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            _data[key] = value.get<std::string>();
        } else {
            Engine::Log::Warning("save key {} holds no string; keeping its JSON text", key);
            _data[key] = value.dump();
        }
    }
}

void SaveService::MoveAside(const std::string& reason) {
    auto aside = _savePath;
    aside += CorruptSuffix;
    std::error_code ec;
    std::filesystem::rename(_savePath, aside, ec);
    if (ec)
        Engine::Log::Error("the save file is broken ({}) and cannot be moved aside ({}); starting with an empty store",
                           reason, ec.message());
    else
        Engine::Log::Error("the save file is broken ({}); moved it aside as {} and started with an empty store", reason,
                           aside.filename().string());
    _data = nlohmann::ordered_json::object();
}

std::string SaveService::Serialize() const {
    return _data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveService::Save() {
    try {
        Engine::AtomicFile::Write(_savePath, Serialize());
    } catch (const std::exception& e) {
        Engine::Log::Error("cannot save: {}", e.what());
    }
}

std::optional<std::string> SaveService::ReadText(const std::string& key) const {
    auto it = _data.find(key);
    if (it == _data.end()) return std::nullopt;
    return it->get<std::string>();
}

void SaveService::WriteText(const std::string& key, std::string jsonText) { _data[key] = std::move(jsonText); }

}  // namespace Quorvel::Save
