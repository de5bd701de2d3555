#pragma once
// The asset base of start-up selectors, so that the localisation settings asset can
// list them by id ("StartupSelectors": ["locales/selectors/Saved", …]).
#include "engine/Core/Asset.h"
#include "engine/Localization/IStartupLocaleSelector.h"

namespace Engine {

class StartupLocaleSelector : public Asset, public IStartupLocaleSelector {};

}  // namespace Engine
