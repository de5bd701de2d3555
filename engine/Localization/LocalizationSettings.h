#pragma once
// Localisation: the available locales (ordered), the selected locale with its change
// stream, the start-up selector chain and the string tables.
//
// Start-up (Initialize): the selectors are asked in order and the first answer
// wins; with no answer the first available locale is selected. The app initialises
// localisation after loading the assets and before creating the first scene
// (InitializeFromAssets), so every text has a locale from its first frame.
//
// Strings: GetString(table, key) in the selected locale; a missing entry falls back
// to the first locale's, then to the key itself, and is logged once per entry (a
// warning), or once per table when the locale lacks the whole table (an error).
//
// No locales at all (a broken install) is an error logged at initialisation, not a
// failure: the selected locale is then the empty one (no code, no name) and every
// text shows its key.
//
// Per-run state of the frame loop (a service): a test's new FrameLoop starts clean.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Localization/ILocalesProvider.h"
#include "engine/Localization/IStartupLocaleSelector.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Subject.h"

namespace Engine {

class AssetDatabase;

class LocalizationSettings : public ILocalesProvider {
public:
    explicit LocalizationSettings(FrameLoop& loop);
    ~LocalizationSettings() override;

    // The service of the current loop.
    static LocalizationSettings& Current();

    // Locales, tables and selectors from the loaded assets (LocaleAsset, the first
    // LocalizationSettingsAsset), then Initialize.
    void InitializeFromAssets(AssetDatabase& assets);

    // Building by hand (tests, tools). Locales keep the order they are added in; a
    // second locale with the same code is an argument error.
    void AddLocale(Locale locale);
    void AddString(std::string_view localeCode, std::string_view table, std::string_view key, std::string value);
    void AddStartupSelector(IStartupLocaleSelector* selector);           // not owned
    void AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector);

    // Runs the start-up chain and selects its answer; with no locales, logs an error
    // and selects none.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    const std::vector<Locale>& Locales() const override { return _locales; }
    std::optional<Locale> GetLocale(std::string_view code) const override;

    // Throws std::logic_error before initialisation; the empty locale when none is available.
    const Locale& SelectedLocale() const;
    // Selects an available locale (an unknown code is an argument error); publishes
    // on SelectedLocaleChanged when it differs from the current one.
    void SetSelectedLocale(const Locale& locale);
    Observable<Locale> SelectedLocaleChanged() const { return _selectedLocaleChanged.AsObservable(); }

    std::string GetString(std::string_view table, std::string_view key) const;
    // The entry in one locale, or nothing.
    std::optional<std::string> FindString(std::string_view localeCode, std::string_view table, std::string_view key) const;

private:
    void ReportMissing(const std::string& localeCode, std::string_view table, std::string_view key) const;

    std::vector<Locale> _locales;
    std::optional<std::size_t> _selected;
    bool _initialized = false;
    std::vector<IStartupLocaleSelector*> _selectors;
    std::vector<std::shared_ptr<IStartupLocaleSelector>> _ownedSelectors;
    // locale code -> table -> key -> text
    std::map<std::string, std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>, std::less<>> _strings;
    mutable std::set<std::string> _reportedMissing;
    Subject<Locale> _selectedLocaleChanged;
};

}  // namespace Engine
