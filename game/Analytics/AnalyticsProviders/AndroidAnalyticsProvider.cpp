/*
 * Completes analytics events with common data and fans them out to the networks, and produces a
 * few events of its own from the clock and the save store. Construction checks the arguments,
 * loads the saved session number and only then calls Start, which may send an event straight away.
 * After that the published session minutes drive everything: 0 raises and saves the number, other
 * values become playtime events. These pass through the same TrackEvent as events from outside, so
 * both carry the current session number.
 */
#include "game/Analytics/AnalyticsProviders/AndroidAnalyticsProvider.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Platform/Platform.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Analytics/AnalyticsNetworks/SocialNetworkSdk.h"
#include "game/Analytics/AnalyticsProviders/AnalyticsFormat.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Extensions/ObservableExtensions.h"

namespace Quorvel::Analytics::AnalyticsProviders {

using Abstractions::AnalyticsNetworkType;
using Abstractions::AnalyticsParameters;
namespace Events = AnalyticsEvents;

AndroidAnalyticsProvider::AndroidAnalyticsProvider(std::vector<std::shared_ptr<Abstractions::IAnalyticsNetwork>> networks,
                                                   std::shared_ptr<Save::Abstract::ISaveService> saveService,
                                                   std::shared_ptr<TimeUtil::Abstract::ITimeService> timeService)
    : _saveService(std::move(saveService)), _timeService(std::move(timeService)), _userId(Engine::Platform::InstallId()) {
    if (!_saveService) throw std::invalid_argument("argument 'saveService' is null");
    if (!_timeService) throw std::invalid_argument("argument 'timeService' is null");
    for (auto& network : networks) {
        if (!network) throw std::invalid_argument("argument 'networks' holds a null network");
        for (const auto& [type, _] : _analyticsNetworks)
            if (type == network->Type()) throw std::invalid_argument("networks: two networks of one type");
        // Type() has returned before the pair takes over the pointer, so moving the network in the
        // same call does not empty it too early.
        _analyticsNetworks.emplace_back(network->Type(), std::move(network));
    }
    // Must come before Start: firstOpen already carries this number. With nothing saved it goes
    // out with session 0, since the count is raised only by the subscription made after it.
    _sessionNumber = _saveService->Read("SessionNumber", 0);
    Start();
    AnalyticsNetworks::SocialNetworkSdk::Instance().Init();
}

void AndroidAnalyticsProvider::Start() {
    if (Engine::Platform::RunningPlatform() != Engine::RuntimePlatform::Android) return;
    // Despite its name, a saved true means that the first opening has already been reported.
    if (!_saveService->Read("FirstTimeOpen", false)) {
        AnalyticsParameters params{
            {Events::Language, Engine::LocalizationSettings::Current().SelectedLocale().DisplayName}};
        // Sent before the flag is written, so if sending throws, the flag stays unset and the next
        // launch tries again.
        TrackEvent(Events::FirstOpen, params, AnalyticsNetworkType::All);
        _saveService->Write("FirstTimeOpen", true);
        _saveService->Save();
    }
    // Minutes 0, 1, 2 raise the session number once, then send playtimeMin with 1 and 2. The empty
    // subscriber is there only to set the stream running; the lambdas hold a bare this, hence the
    // tie to this object's lifetime.
    Extensions::AddTo(
        Extensions::DoWhen<int>(
            _timeService->SessionMinutes().AsObservable(), [](const int& minutes) { return minutes == 0; },
            [this](const int&) { UpdateSessionNumber(); }, [this](const int& minutes) { SendTime(minutes); })
            .Subscribe([](const int&) {}),
        this);
}

void AndroidAnalyticsProvider::UpdateSessionNumber() {
    ++_sessionNumber;
    // Saved at once rather than at exit, so a run that is killed still counts: after a saved 4,
    // this session is 5 and the next one 6.
    _saveService->Write("SessionNumber", _sessionNumber);
    _saveService->Save();
}

void AndroidAnalyticsProvider::SendTime(int minutes) {
    AnalyticsParameters params{{Events::Minutes, std::to_string(minutes)},
                               {Events::Total, std::to_string(_timeService->TotalMinutes().Value())}};
    TrackEvent(Events::PlaytimeMin, params, AnalyticsNetworkType::All);
}

void AndroidAnalyticsProvider::AddCommonData(AnalyticsParameters& params) const {
    AnalyticsFormat::AddUnique(params, Events::UserId, _userId);
    AnalyticsFormat::AddUnique(params, Events::EventTime, AnalyticsFormat::EventTime(std::chrono::system_clock::now()));
    AnalyticsFormat::AddUnique(params, Events::SessionNumber, std::to_string(_sessionNumber));
}

void AndroidAnalyticsProvider::TrackEvent(const std::string& key, AnalyticsParameters& params,
                                          AnalyticsNetworkType networks) {
    // Done once, ahead of the loop, so that every chosen network gets the same eventTime. It
    // changes the caller's object, which afterwards holds the common keys too.
    AddCommonData(params);
    for (const auto& [type, network] : _analyticsNetworks)
        if (AnalyticsFormat::Includes(networks, type)) network->TrackEvent(key, params);
}

void AndroidAnalyticsProvider::DebugTrack(const std::string& key, const AnalyticsParameters& params,
                                          AnalyticsNetworkType networks) const {
    Engine::Log::Info("{}", AnalyticsFormat::LogText(key, params, networks));
}

}  // namespace Quorvel::Analytics::AnalyticsProviders
