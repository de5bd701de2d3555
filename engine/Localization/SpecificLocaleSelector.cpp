/*
 * Answers the locale with the configured code, or nothing when that code is not available, which
 * lets the start-up chain ask the next selector.
 */
#include "engine/Localization/SpecificLocaleSelector.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(SpecificLocaleSelector)

std::optional<Locale> SpecificLocaleSelector::GetStartupLocale(const ILocalesProvider& availableLocales) {
    return availableLocales.GetLocale(_localeCode);
}

void SpecificLocaleSelector::BindFields(FieldBinder& f) { f.Field("LocaleCode", _localeCode); }

}  // namespace Engine
