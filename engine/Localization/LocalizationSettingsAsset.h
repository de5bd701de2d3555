#pragma once
// The editor settings of localisation (assets/locales/LocalizationSettings.json):
// the start-up selectors, asked in this order.
//   { "type": "LocalizationSettingsAsset", "StartupSelectors": ["locales/selectors/Saved", "locales/selectors/Default"] }
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Localization/StartupLocaleSelector.h"

namespace Engine {

class LocalizationSettingsAsset : public Asset {
public:
    const std::vector<StartupLocaleSelector*>& StartupSelectors() const { return _startupSelectors; }
    void BindFields(FieldBinder& f) override;

private:
    std::vector<StartupLocaleSelector*> _startupSelectors;
};

}  // namespace Engine
