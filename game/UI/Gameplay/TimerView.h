#pragma once
// TimerView: the level countdown on screen, as "mm:ss" and as a bar that empties as
// the time runs out. On a timed level it also sets the countdown's starting value
// (Init) on its first frame, before the in-level intro starts it; on a level without a
// timer it deactivates its own object and leaves the countdown alone.
// Whole hours are dropped from the text: 3725 s show as 02:05.
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Abstract/BaseProvider.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace Quorvel::LevelTimer::Abstract {
class ILevelTimerService;
}

namespace Quorvel::UI::Gameplay {

class TimerView : public Engine::Component {
public:
    using TimerProvider = Quorvel::Abstract::BaseProvider<LevelTimer::Abstract::ILevelTimerService>;

    // The "{0:D2}:{1:D2}" text of a number of seconds: the minutes and seconds
    // components of the span (negative values keep their sign in each part).
    static std::string GetTime(int seconds);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;

private:
    void ShowTime(int seconds);

    TimerProvider* _timerProvider = nullptr;
    Engine::Ref<Engine::Text> _timerText;
    Engine::Ref<Engine::Slider> _bar;
    std::shared_ptr<LevelTimer::Abstract::ILevelTimerService> _levelTimerService;
};

}  // namespace Quorvel::UI::Gameplay
