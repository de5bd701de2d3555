/*
 * Keeps the booster counts, unlocks and waiting gifts of one level attempt and runs one booster
 * use at a time. Construction checks the definitions, loads the saved state, then subscribes to
 * the pause flag and the level status. Each count is a reactive property whose subscription writes
 * the store, so methods only change the value, while the unlocked list is written explicitly.
 * UseBooster spends a count, starts the booster's sequence and holds the in-use flag until the
 * action ends.
 */
#include "game/Boosters/BoostersService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Rx/Observables.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Extensions/SaturatingMath.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::Boosters {

namespace Events = Analytics::AnalyticsEvents;

namespace {
// Takes the wide type so that a saved number is judged before it is narrowed: 2^32 plus a valid
// value would turn into that valid value if it were cut to int first.
bool IsKnownType(long long value) {
    return value == static_cast<int>(BoosterType::Hint) || value == static_cast<int>(BoosterType::AddTime);
}
}  // namespace

std::string BoostersService::CountKey(BoosterType type) { return "Booster" + std::string(BoosterTypeName(type)); }

BoostersService::BoostersService(BoosterList boosters, std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService,
                                 std::shared_ptr<Save::Abstract::ISaveService> saveService,
                                 GameRuntime::LevelState& levelState, GameRuntime::CurrentLevel& currentLevel)
    : _saveService(std::move(saveService)), _currentLevel(currentLevel) {
    if (!_saveService) throw std::invalid_argument("argument 'saveService' is null");
    if (!pauseService) throw std::invalid_argument("argument 'pauseService' is null");
    for (std::size_t i = 0; i < boosters.size(); ++i) {
        if (!boosters[i].second)
            throw std::invalid_argument("boosters: no booster asset for " + std::string(BoosterTypeName(boosters[i].first)));
        for (std::size_t j = 0; j < i; ++j)
            if (boosters[j].first == boosters[i].first)
                throw std::invalid_argument("boosters: " + std::string(BoosterTypeName(boosters[i].first)) +
                                            " is listed twice");
    }
    LoadActiveBoosters();
    _boosters = std::move(boosters);
    for (auto& [type, booster] : _boosters) InitBooster(type, *booster);

    // Nothing passes before the first booster sequence exists; from then on each change
    // of the pause flag, and each new sequence, hands the flag on. A new sequence is
    // announced only once its booster has made it, and always gets the flag, so a use
    // started while paused stands still; repeats of the flag itself never arrive (the
    // flag is a reactive property).
    Quorvel::Extensions::AddTo(
        Engine::Observables::CombineLatest(pauseService->IsPaused().AsObservable(), _boosterTweenMade.AsObservable(),
                                           [](bool paused, Engine::Unit) { return paused; })
            .Subscribe([this](const bool& paused) {
                if (!_boosterTween) return;
                if (paused)
                    _boosterTween.Pause();
                else
                    _boosterTween.Play();
            }),
        *this);

    // Subscribed last, because a status that is already Passed runs GetRewards at once, and that
    // needs the booster list, the counts and the loaded unlocks.
    Quorvel::Extensions::AddTo(levelState.State()
                                   .AsObservable()
                                   .Where([](const GameRuntime::LevelStatus& s) { return s == GameRuntime::LevelStatus::Passed; })
                                   .Subscribe([this](const GameRuntime::LevelStatus&) { GetRewards(); }),
                               *this);
}

BoostersService::~BoostersService() = default;

void BoostersService::LoadActiveBoosters() {
    _activeBoosters.clear();
    const auto text = _saveService->ReadText(AvailableBoostersKey);
    if (!text) return;
    bool mended = false;
    nlohmann::json list;
    bool readable = true;
    try {
        list = nlohmann::json::parse(*text);
    } catch (const std::exception&) {
        // After a failed parse the list is still null, just as for a saved null. This flag keeps
        // the two apart, so that only damaged text is logged and mended.
        readable = false;
    }
    if (!list.is_array()) {
        // A null value is the "none" default and means no type unlocked.
        if (!readable || !list.is_null()) {
            Engine::Log::Error("save key {} is not a list ({}); every booster type starts locked", AvailableBoostersKey, *text);
            mended = true;
        }
    } else {
        for (const auto& item : list) {
            // The integer test comes first because get throws on a string or an object. With h and
            // a as the two valid numbers, [h, "x", h, a] logs two errors, loads h and a, and is
            // written back as [h, a].
            if (!item.is_number_integer() || !IsKnownType(item.get<long long>())) {
                Engine::Log::Error("save key {}: {} names no booster type; ignored", AvailableBoostersKey, item.dump());
                mended = true;
                continue;
            }
            const auto type = static_cast<BoosterType>(item.get<int>());
            if (WaitingAmount(type)) {
                Engine::Log::Error("save key {}: {} is listed twice; the repeat is dropped", AvailableBoostersKey,
                                   BoosterTypeName(type));
                mended = true;
                continue;
            }
            // Amount 0 means unlocked with nothing waiting, so gifts from an earlier attempt are
            // not handed out again.
            _activeBoosters.emplace_back(type, 0);
        }
    }
    // The cleaned list goes back to the store, so the next save mends the file.
    if (mended) WriteAvailableBoosters();
}

void BoostersService::InitBooster(BoosterType type, Abstract::Booster& booster) {
    AddDisposeCallback([&booster] { booster.Reset(); });
    const auto key = CountKey(type);
    int loaded = _saveService->Read<int>(key, 0);
    // GetFailReason refuses only a count of exactly 0, so a loaded -2 would otherwise pass as
    // usable.
    if (loaded < 0) {
        Engine::Log::Warning("save key {}: a count of {} is below 0; read as 0", key, loaded);
        loaded = 0;
    }
    auto count = std::make_shared<Engine::ReactiveProperty<int>>(loaded);
    _boosterCounts.emplace(type, count);
    // Hands over the loaded value at once: building the service writes every count.
    Quorvel::Extensions::AddTo(count->AsObservable().Subscribe([this, key](const int& value) { _saveService->Write(key, value); }),
                               *this);
}

bool BoostersService::HasBooster(BoosterType type) const {
    return std::any_of(_boosters.begin(), _boosters.end(), [type](const auto& b) { return b.first == type; });
}

Abstract::Booster& BoostersService::FindBooster(BoosterType type) const {
    for (const auto& [t, booster] : _boosters)
        if (t == type) return *booster;
    throw std::out_of_range("no booster for the type " + std::string(BoosterTypeName(type)));
}

// Null means locked; a pointer to 0 means unlocked with no gift waiting. The pointer leads into
// _activeBoosters, so it must not be kept past an emplace_back.
int* BoostersService::WaitingAmount(BoosterType type) {
    for (auto& [t, amount] : _activeBoosters)
        if (t == type) return &amount;
    return nullptr;
}

void BoostersService::WriteAvailableBoosters() {
    std::vector<BoosterType> types;
    types.reserve(_activeBoosters.size());
    for (const auto& [type, amount] : _activeBoosters) types.push_back(type);
    _saveService->Write(AvailableBoostersKey, types);
}

// A running use outranks an empty count: when both hold, the reason is AnotherBooster.
std::optional<BoosterFailReason> BoostersService::GetFailReason(int count) const {
    if (_isUsingBooster.Value()) return BoosterFailReason::AnotherBooster;
    if (count == 0) return BoosterFailReason::NotEnough;
    return std::nullopt;
}

// A refused use is tracked and ends normally, so an awaiting caller gets no exception for it. The
// count is spent before the booster runs and is not given back if the booster throws.
Engine::Task<> BoostersService::UseBooster(BoosterType type) {
    // A use outlives nothing it touches: the service stays alive until its action ends.
    auto keepAlive = weak_from_this().lock();
    auto& booster = FindBooster(type);
    auto& count = *_boosterCounts.at(type);
    if (auto reason = GetFailReason(count.Value())) {
        Track(Events::BoosterFailed, type, Events::Reason, std::string(BoosterFailReasonName(*reason)));
        co_return;
    }
    _isUsingBooster.SetValue(true);
    count.SetValue(count.Value() - 1);
    Track(Events::UseBooster, type, Events::Balance, std::to_string(count.Value()));

    std::exception_ptr error;
    try {
        auto action = booster.Use(_boosterTween);
        // Use receives _boosterTween by reference and fills it before its task is awaited. The
        // signal has to go out between the two steps: after the co_await it would come only once
        // the use was over.
        _boosterTweenMade.OnNext();
        co_await action;
    } catch (...) {
        // The error is held back so that the flag is cleared on this path too; left true, it would
        // make GetFailReason refuse later uses as AnotherBooster.
        error = std::current_exception();
    }
    _isUsingBooster.SetValue(false);
    if (error) std::rethrow_exception(error);
}

void BoostersService::AddBooster(BoosterType type, int amount, bool saveChanges) {
    auto it = _boosterCounts.find(type);
    if (it == _boosterCounts.end())
        throw std::out_of_range("no booster for the type " + std::string(BoosterTypeName(type)));
    // SetValue also writes the store through the subscription made in InitBooster; saveChanges
    // only decides whether the file is saved now. An addition past the int range stops at its end:
    // 2147483646 plus 3 gives 2147483647.
    it->second->SetValue(Extensions::SaturatingAdd(it->second->Value(), amount));
    if (saveChanges) _saveService->Save();
}

void BoostersService::RegisterBoosterGift(BoosterType type, int amount) {
    if (!HasBooster(type)) {
        Engine::Log::Error("a start gift of {} {} is skipped: that type has no booster", amount, BoosterTypeName(type));
        return;
    }
    // A gift still waiting is replaced, whereas the count adds up: gifts of 2 and then 3 leave 3
    // waiting and raise the count by 5.
    if (auto* waiting = WaitingAmount(type))
        *waiting = amount;
    else
        _activeBoosters.emplace_back(type, amount);
    WriteAvailableBoosters();
    AddBooster(type, amount, false);
}

bool BoostersService::IsBoosterActive(BoosterType type) const {
    return std::any_of(_activeBoosters.begin(), _activeBoosters.end(), [type](const auto& a) { return a.first == type; });
}

// Takes the waiting amount: a second call returns 0, but the type stays unlocked.
int BoostersService::GetBoosterGift(BoosterType type) {
    auto* waiting = WaitingAmount(type);
    if (!waiting) return 0;
    return std::exchange(*waiting, 0);
}

// Shares the amounts with GetBoosterGift, so a gift taken through one is gone for the other. With
// 2 waiting for Hint and 0 for AddTime, only Hint is returned, and a second call returns an empty
// list.
BoostersService::GiftList BoostersService::GetAllGifts() {
    GiftList gifts;
    for (auto& [type, amount] : _activeBoosters) {
        if (amount != 0) gifts.emplace_back(type, amount);
        amount = 0;
    }
    return gifts;
}

void BoostersService::GetRewards() {
    const auto* level = _currentLevel.Level();
    bool unlocked = false;
    if (level) {
        for (const auto& gift : level->BoosterGifts()) {
            if (gift.IsGivenOnStart()) continue;
            if (!HasBooster(gift.Type())) {
                Engine::Log::Error("an end gift of {} {} is skipped: that type has no booster", gift.Amount(),
                                   BoosterTypeName(gift.Type()));
                continue;
            }
            if (auto* waiting = WaitingAmount(gift.Type())) {
                *waiting = gift.Amount();
            } else {
                _activeBoosters.emplace_back(gift.Type(), gift.Amount());
                unlocked = true;
            }
            AddBooster(gift.Type(), gift.Amount(), false);
        }
    }
    // The saved list holds types without amounts, so it needs writing only when a type was added.
    // The save below runs even without a level or gifts and takes earlier unsaved writes with it.
    if (unlocked) WriteAvailableBoosters();
    _saveService->Save();
}

void BoostersService::Track(const char* eventName, BoosterType type, const char* lastKey, std::string lastValue) const {
    const auto* level = _currentLevel.Level();
    Analytics::Abstractions::AnalyticsParameters params{
        {Events::SequentialLevel, std::to_string(_saveService->Read<int>("DisplayedLevel", 0))},
        {Events::TrueLevel, level ? level->Name() : std::string()},
        {Events::Type, std::string(BoosterTypeName(type))},
        {lastKey, std::move(lastValue)}};
    Analytics::AnalyticsController::TrackIfPresent(eventName, std::move(params));
}

}  // namespace Quorvel::Boosters
