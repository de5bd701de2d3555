/*
 * Connects the level timer service to a text and a bar. Start fetches the service, and from then
 * on the subscription to its time calls ShowTime for each value received.
 */
#include "game/UI/Gameplay/TimerView.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Text/CompositeFormat.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::TimerView)

namespace Quorvel::UI::Gameplay {

void TimerView::BindFields(Engine::FieldBinder& f) {
    f.Field("_timerProvider", _timerProvider);
    f.Field("_timerText", _timerText);
    f.Field("_bar", _bar);
}

std::string TimerView::GetTime(int seconds) {
    // A time span's components: minutes within the hour, seconds within the minute.
    const int minutes = (seconds / 60) % 60;
    // Both operations truncate towards zero, so the parts agree for negative input too: 75 gives 1
    // and 15, -65 gives -1 and -5.
    const int rest = seconds % 60;
    return Engine::CompositeFormat::Format("{0:D2}:{1:D2}", {minutes, rest});
}

void TimerView::Start() {
    if (!_timerProvider) throw std::logic_error("TimerView: _timerProvider is not set");
    // Stored before subscribing, because ShowTime reads the bar's value from it.
    _levelTimerService = ::Quorvel::Abstract::Require(_timerProvider, "_timerProvider")->Get();
    if (!_levelTimerService->HasTimer()) {
        GetSceneObject().SetActive(false);
        return;
    }
    // Comes before the subscription, so the display does not begin with a countdown that has no
    // starting value.
    _levelTimerService->Init();
    Engine::Ref<TimerView> self(this);
    Engine::AddTo(_levelTimerService->Time().Subscribe([self](const int& seconds) {
                      if (auto* me = self.Get()) me->ShowTime(seconds);
                  }),
                  *this);
}

void TimerView::ShowTime(int seconds) {
    if (auto* text = _timerText.Get()) text->SetText(GetTime(seconds));
    // The bar asks the service for its share and does not use the seconds passed in.
    if (auto* bar = _bar.Get()) bar->SetValue(_levelTimerService->GetRemainingTimePercentage());
}

}  // namespace Quorvel::UI::Gameplay
