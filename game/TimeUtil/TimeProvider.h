#pragma once
// The play-time tracker's provider (assets/providers/TimeProvider.json): creates the
// tracker with the save store and the session break (minutes, default 10). Disabling
// the asset disposes the tracker, as every run-wide service's provider does.
#include <memory>

#include "game/Abstract/BaseProvider.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::TimeUtil {

class TimeProvider : public Quorvel::Abstract::BaseProvider<Abstract::ITimeService> {
public:
    std::shared_ptr<Abstract::ITimeService> Get() override;
    void BindFields(Engine::FieldBinder& f) override;

    // For providers made in code (tests).
    void SetSaveProvider(Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>* provider) { _saveProvider = provider; }

protected:
    void OnDisable() override;

private:
    Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    float _sessionBreakTime = 10;
    std::shared_ptr<Abstract::ITimeService> _service;
};

}  // namespace Quorvel::TimeUtil
