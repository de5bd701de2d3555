/*
 * Makes the tracker on the first Get and hands that same instance to later callers; making it does
 * not start it. The break length is copied in at that moment, so changing the field afterwards
 * does not reach a tracker already made.
 */
#include "game/TimeUtil/TimeProvider.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "game/TimeUtil/TimeService.h"

namespace Quorvel::TimeUtil {

ENGINE_REGISTER_ASSET(Quorvel::TimeUtil::TimeProvider)

std::shared_ptr<Abstract::ITimeService> TimeProvider::Get() {
    if (!_service) {
        if (!_saveProvider) throw std::logic_error("TimeProvider " + Id() + ": _saveProvider is not set");
        _service = std::make_shared<TimeService>(::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get(), _sessionBreakTime);
    }
    return _service;
}

void TimeProvider::OnDisable() {
    // There is nothing to dispose when Get was never called.
    if (_service) _service->Dispose();
}

void TimeProvider::BindFields(Engine::FieldBinder& f) {
    f.Field("_saveProvider", _saveProvider);
    f.Field("_sessionBreakTime", _sessionBreakTime);
}

}  // namespace Quorvel::TimeUtil
