/*
 * Turns events into log lines while keeping the same saved state as the device provider. The
 * constructor loads the session number and calls Start, which reports the first opening and then
 * follows the session minutes. Each event ends in TrackEvent, which completes the parameters and
 * logs them; the network choice appears only as part of the text. The save keys are the device
 * provider's own, so on a shared store the two continue one count and report firstOpen once
 * between them.
 */
#include "game/Analytics/AnalyticsProviders/EditorAnalyticsProvider.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Analytics/AnalyticsProviders/AnalyticsFormat.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Extensions/ObservableExtensions.h"

namespace Quorvel::Analytics::AnalyticsProviders {

using Abstractions::AnalyticsNetworkType;
using Abstractions::AnalyticsParameters;
namespace Events = AnalyticsEvents;

EditorAnalyticsProvider::EditorAnalyticsProvider(std::shared_ptr<Save::Abstract::ISaveService> saveService,
                                                 std::shared_ptr<TimeUtil::Abstract::ITimeService> timeService)
    : _saveService(std::move(saveService)), _timeService(std::move(timeService)) {
    if (!_saveService) throw std::invalid_argument("argument 'saveService' is null");
    if (!_timeService) throw std::invalid_argument("argument 'timeService' is null");
    // Read before Start, because the firstOpen event logged there already includes the number.
    _sessionNumber = _saveService->Read("SessionNumber", 0);
    Start();
}

void EditorAnalyticsProvider::Start() {
    if (!_saveService->Read("FirstTimeOpen", false)) {
        AnalyticsParameters params;
        // Unlike on the device, this event starts without a language parameter.
        TrackEvent(Events::FirstOpen, params, AnalyticsNetworkType::All);
        _saveService->Write("FirstTimeOpen", true);
        _saveService->Save();
    }
    // Minute 0 opens a session and any other value is logged as playtime. The subscription is
    // bound to this object's lifetime because both actions use this.
    Extensions::AddTo(Extensions::DoWhen<int>(
                          _timeService->SessionMinutes().AsObservable(), [](const int& minutes) { return minutes == 0; },
                          [this](const int&) {
                              // Raised before the later minutes arrive, so playtime events carry
                              // the number of their own session: a saved 2 becomes 3 at minute 0,
                              // and minute 1 is logged with 3.
                              ++_sessionNumber;
                              _saveService->Write("SessionNumber", _sessionNumber);
                              _saveService->Save();
                          },
                          [this](const int& minutes) {
                              AnalyticsParameters params{
                                  {Events::Minutes, std::to_string(minutes)},
                                  {Events::Total, std::to_string(_timeService->TotalMinutes().Value())}};
                              TrackEvent(Events::PlaytimeMin, params, AnalyticsNetworkType::All);
                          })
                          .Subscribe([](const int&) {}),
                      this);
}

void EditorAnalyticsProvider::TrackEvent(const std::string& key, AnalyticsParameters& params,
                                         AnalyticsNetworkType networks) {
    // The additions go into the caller's own parameters, before the text is built from them.
    AnalyticsFormat::AddUnique(params, Events::EventTime, AnalyticsFormat::EventTime(std::chrono::system_clock::now()));
    AnalyticsFormat::AddUnique(params, Events::SessionNumber, std::to_string(_sessionNumber));
    Engine::Log::Info("{}", AnalyticsFormat::LogText(key, params, networks));
}

}  // namespace Quorvel::Analytics::AnalyticsProviders
