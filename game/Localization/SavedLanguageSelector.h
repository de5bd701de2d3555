#pragma once
// The game's start-up locale selector: the language the player last chose with the
// language button, as kept in the save store under "Locale". No answer when nothing
// (or an empty code) is saved, or when the saved code is no longer available; the
// saved value is left as it is.
#include <optional>
#include <string>

#include "engine/Localization/StartupLocaleSelector.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Save/Abstract/ISaveService.h"

namespace Quorvel::Localization {

class SavedLanguageSelector : public Engine::StartupLocaleSelector {
public:
    using SaveProviderType = Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>;

    std::optional<Engine::Locale> GetStartupLocale(const Engine::ILocalesProvider& availableLocales) override;
    void BindFields(Engine::FieldBinder& f) override;

    void SetSaveProvider(SaveProviderType* provider) { _saveProvider = provider; }

private:
    SaveProviderType* _saveProvider = nullptr;
    std::string _localeKey = "Locale";
};

}  // namespace Quorvel::Localization
