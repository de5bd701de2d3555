#pragma once
// Start-up selector that always answers one locale by code (the game's default);
// no answer, and an error in the log, when that code is not available.
#include <string>

#include "engine/Localization/StartupLocaleSelector.h"

namespace Engine {

class FixedLocaleSelector : public StartupLocaleSelector {
public:
    FixedLocaleSelector() = default;
    explicit FixedLocaleSelector(std::string code) : _localeCode(std::move(code)) {}

    std::optional<Locale> GetStartupLocale(const ILocalesProvider& availableLocales) override;
    void BindFields(FieldBinder& f) override;

private:
    std::string _localeCode = "en";
};

}  // namespace Engine
