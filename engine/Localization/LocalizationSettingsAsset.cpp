/*
 * Fills the ordered list of start-up selectors from the "StartupSelectors" field of the settings
 * asset.
 */
#include "engine/Localization/LocalizationSettingsAsset.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(LocalizationSettingsAsset)

void LocalizationSettingsAsset::BindFields(FieldBinder& f) { f.Field("StartupSelectors", _startupSelectors); }

}  // namespace Engine
