#pragma once
// A fresh data directory per test, pointed to by the "Platform.DataDirectory" setting
// and removed afterwards.
#include <filesystem>
#include <random>
#include <string>

#include "engine/Platform/Settings.h"

namespace Engine::Testing {

class TempDataDirectory {
public:
    TempDataDirectory() {
        std::random_device rd;
        _path = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "data" / std::to_string(rd()) ;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        Settings::Current().Set("Platform.DataDirectory", _path.string());
    }
    ~TempDataDirectory() {
        Settings::Current().Set("Platform.DataDirectory", "");
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::Testing
