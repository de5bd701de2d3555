// The save store on any file: it loads or sets the file aside, then answers reads and
// saves again without crashing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "game/Save/SaveService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        spdlog::set_level(spdlog::level::off);
        auto d = std::filesystem::temp_directory_path() / ("quorvel-save-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const auto file = dir / "save.bin";
    // Each input starts alone: files set aside or copied by the last one go.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Quorvel::Save::SaveService save(file);
    (void)save.Read("Level", 0);
    (void)save.Read<std::string>("Language", "");
    (void)save.Read("AcceptedPolicy", false);
    (void)save.Serialize();
    save.Write("Level", 1);
    save.Save();
    return 0;
}
