#include "game/Save/SaveService.h"

#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Platform.h"

namespace Quorvel::Save {

namespace {
// Whether JSON text nests arrays and objects deeper than the bound; strings are
// skipped. The store's values are flat, and a deep value would blow the stack of
// every later dump or conversion, so such a file is refused before it is parsed.
bool NestsDeeperThan(std::string_view text, int bound) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > bound) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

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
    if (NestsDeeperThan(content, MaxDepth)) {
        MoveAside("values nested deeper than " + std::to_string(MaxDepth) + " levels");
        return;
    }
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
            // A string holds a value's JSON text: the same bound applies inside it.
            if (NestsDeeperThan(value.get_ref<const std::string&>(), MaxDepth)) {
                MoveAside("the value of " + key + " nests deeper than " + std::to_string(MaxDepth) + " levels");
                return;
            }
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
