/*
 * Collects locales, strings and start-up selectors, picks the starting locale and then answers
 * text lookups. Locales and selectors must be added before Initialize, which asks the chain
 * against what is there; until it has run, SelectedLocale and therefore GetString throw. A lookup
 * tries the selected locale, then the first in the list, then returns the key, so list order
 * decides both the fallback language and the choice when no selector answers. The selection is an
 * index into that list, which only grows, so it stays valid.
 */
#include "engine/Localization/LocalizationSettings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Localization/LocaleAsset.h"
#include "engine/Localization/LocalizationSettingsAsset.h"

namespace Engine {

LocalizationSettings::LocalizationSettings(FrameLoop&) {}
LocalizationSettings::~LocalizationSettings() = default;

LocalizationSettings& LocalizationSettings::Current() { return FrameLoop::Current().Service<LocalizationSettings>(); }

void LocalizationSettings::InitializeFromAssets(AssetDatabase& assets) {
    auto locales = assets.All<LocaleAsset>();
    // Lowest SortOrder goes first and becomes the fallback language. The sort is stable, so equal
    // values keep the order in which All returned them.
    std::stable_sort(locales.begin(), locales.end(),
                     [](const LocaleAsset* a, const LocaleAsset* b) { return a->SortOrder() < b->SortOrder(); });
    for (const LocaleAsset* asset : locales) {
        AddLocale(asset->GetLocale());
        for (const auto& table : asset->Tables())
            for (const auto& entry : table.Entries) AddString(asset->GetLocale().Code, table.Name, entry.Key, entry.Value);
    }
    auto settings = assets.All<LocalizationSettingsAsset>();
    if (settings.size() > 1) Log::Warning("{} localisation settings assets; using {}", settings.size(), settings.front()->Id());
    // Null entries are skipped because AddStartupSelector throws on them. The pointers are stored
    // without ownership, so the selectors must still exist when Initialize asks them.
    if (!settings.empty())
        for (StartupLocaleSelector* selector : settings.front()->StartupSelectors())
            if (selector) AddStartupSelector(static_cast<IStartupLocaleSelector*>(selector));
    Initialize();
}

void LocalizationSettings::AddLocale(Locale locale) {
    if (GetLocale(locale.Code)) throw std::invalid_argument("locale: the code '" + locale.Code + "' is listed twice");
    _locales.push_back(std::move(locale));
}

void LocalizationSettings::AddString(std::string_view localeCode, std::string_view table, std::string_view key,
                                     std::string value) {
    // Missing levels are created on the way, and a repeated key replaces the earlier text, so the
    // last one added wins.
    _strings[std::string(localeCode)][std::string(table)][std::string(key)] = std::move(value);
}

void LocalizationSettings::AddStartupSelector(IStartupLocaleSelector* selector) {
    if (!selector) throw std::invalid_argument("selector");
    _selectors.push_back(selector);
}

void LocalizationSettings::AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector) {
    // Goes first so that a null pointer throws before anything is stored; _ownedSelectors then
    // keeps the object behind the raw pointer alive.
    AddStartupSelector(selector.get());
    _ownedSelectors.push_back(std::move(selector));
}

void LocalizationSettings::Initialize() {
    if (_locales.empty()) {
        // A broken install: the game still runs, with every text showing its key.
        Log::Error("localisation has no locales (no Locale asset was loaded); every text shows its key");
        // _selected stays empty, which makes SelectedLocale return the empty locale instead of
        // throwing.
        _initialized = true;
        return;
    }
    std::optional<Locale> chosen;
    for (IStartupLocaleSelector* selector : _selectors) {
        auto answer = selector->GetStartupLocale(*this);
        // An answer outside the available locales counts as none.
        if (answer && GetLocale(answer->Code)) {
            chosen = answer;
            break;
        }
    }
    if (!chosen) chosen = _locales.front();
    // Must precede SetSelectedLocale: it notifies subscribers, and one that reads a text would
    // otherwise hit the exception in SelectedLocale.
    _initialized = true;
    SetSelectedLocale(*chosen);
}

std::optional<Locale> LocalizationSettings::GetLocale(std::string_view code) const {
    for (const auto& locale : _locales)
        if (locale.Code == code) return locale;
    return std::nullopt;
}

const Locale& LocalizationSettings::SelectedLocale() const {
    // Static, so the reference returned for "no locale" outlives the call.
    static const Locale none;
    if (!_initialized) throw std::logic_error("no locale is selected yet: localisation is not initialised");
    return _selected ? _locales.at(*_selected) : none;
}

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
    // Only the code is compared; the stored locale, not the argument, is what gets published.
    auto it = std::find_if(_locales.begin(), _locales.end(), [&](const Locale& l) { return l.Code == locale.Code; });
    if (it == _locales.end()) throw std::invalid_argument("locale: '" + locale.Code + "' is not available");
    auto index = static_cast<std::size_t>(it - _locales.begin());
    // An empty _selected equals no index, so the first selection is published even when it is
    // index 0.
    if (_selected == index) return;
    _selected = index;
    Locale selected = *it;  // a copy: a subscriber may add locales
    _selectedLocaleChanged.OnNext(selected);
}

std::optional<std::string> LocalizationSettings::FindString(std::string_view localeCode, std::string_view table,
                                                            std::string_view key) const {
    // find, unlike operator[], adds no empty levels, and std::less<> lets it search by
    // string_view. An entry with empty text counts as found.
    auto locale = _strings.find(localeCode);
    if (locale == _strings.end()) return std::nullopt;
    auto t = locale->second.find(table);
    if (t == locale->second.end()) return std::nullopt;
    auto entry = t->second.find(key);
    if (entry == t->second.end()) return std::nullopt;
    return entry->second;
}

std::string LocalizationSettings::GetString(std::string_view table, std::string_view key) const {
    const Locale& selected = SelectedLocale();
    if (_locales.empty()) return std::string(key);  // logged once, at initialisation
    if (auto text = FindString(selected.Code, table, key)) return *text;
    // Reported before the fallback is tried, so a gap is logged even when the first locale fills
    // it.
    ReportMissing(selected.Code, table, key);
    if (auto fallback = FindString(_locales.front().Code, table, key)) return *fallback;
    return std::string(key);
}

void LocalizationSettings::ReportMissing(const std::string& localeCode, std::string_view table, std::string_view key) const {
    const auto locale = _strings.find(localeCode);
    const bool hasTable = locale != _strings.end() && locale->second.find(table) != locale->second.end();
    // A whole table missing is broken data, reported once; a missing entry is a gap in
    // a translation, reported once per entry.
    if (!hasTable) {
        // insert gives true only for a new id. Tables use ids such as "ru/UI" and entries
        // "ru/UI/Loading", both kept in one set.
        if (_reportedMissing.insert(localeCode + "/" + std::string(table)).second)
            Log::Error("locale {} has no string table {}; its texts fall back to {} or show their keys", localeCode, table,
                       _locales.front().Code);
        return;
    }
    auto id = localeCode + "/" + std::string(table) + "/" + std::string(key);
    if (_reportedMissing.insert(id).second) Log::Warning("no text for {}", id);
}

}  // namespace Engine
