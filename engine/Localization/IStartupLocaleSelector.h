#pragma once
// One entry of the start-up chain: asked in order at initialisation; the first that
// answers picks the starting locale.
#include <optional>

#include "engine/Localization/ILocalesProvider.h"

namespace Engine {

class IStartupLocaleSelector {
public:
    virtual ~IStartupLocaleSelector() = default;
    virtual std::optional<Locale> GetStartupLocale(const ILocalesProvider& availableLocales) = 0;
};

}  // namespace Engine
