#pragma once
// One language the game can show: its code ("en", "ru") and the name players see
// ("English", "Русский").
#include <string>

namespace Engine {

struct Locale {
    std::string Code;
    std::string DisplayName;

    bool operator==(const Locale&) const = default;
};

}  // namespace Engine
