#pragma once
// The available locales, in order, with lookup by code (exact, case-sensitive).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Localization/Locale.h"

namespace Engine {

class ILocalesProvider {
public:
    virtual ~ILocalesProvider() = default;
    virtual const std::vector<Locale>& Locales() const = 0;
    virtual std::optional<Locale> GetLocale(std::string_view code) const = 0;
};

}  // namespace Engine
