#pragma once
// The defeat screen of a level scene. It opens by itself at every change of the level
// status to Failed (a countdown run out, or the console's lose): it hides the in-level
// screen behind the background overlay, cross-fades the music to its own track and
// plays the mascot's abduction. Its one button restarts the level.
//
//   Show:  play the track and fade to the overlay channel (not awaited); the panel on;
//          the in-level screen's Hide (not awaited); the background up; the abduction;
//          the base show.
//   Hide:  the music's return (fade back, then stop the track) and the base hide,
//          started together; OnHidden, at the end of the hide, waits for the music to
//          be back and then restarts the level through progression, so the next
//          attempt never starts with the music half faded.
//
// The screen neither pauses nor locks input (Failed has already halted the countdown
// and locked touch input), and leaves the background up: the overlay service drops it
// when the reloaded level starts. The restart button acts on its first click only,
// and once it has, a later Failed (the console's win and then lose) opens nothing: the
// screen always ends in the restart or stays shown with a working button.
// Every fade, wait and subscription ends with the screen.
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/View.h"

namespace Engine {
class AudioSource;
class Button;
class SceneObject;
}  // namespace Engine
namespace Quorvel::Audio::Abstract {
class IAudioService;
}
namespace Quorvel::GameRuntime {
class LevelProgression;
class LevelState;
}  // namespace Quorvel::GameRuntime
namespace Quorvel::UI::Overlays::Abstract {
class IOverlayService;
}

namespace Quorvel::UI::Gameplay {

class GameplayView;
class PugView;

class DefeatView : public Quorvel::Abstract::View {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;

    Engine::Task<> Show() override;
    Engine::Task<> Hide() override;

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;
    Engine::Task<> OnHidden() override;

private:
    void PlayAudio();
    Engine::Task<> StopAudio();

    GameRuntime::LevelState* _levelState = nullptr;
    GameRuntime::LevelProgression* _progress = nullptr;
    Provider<Overlays::Abstract::IOverlayService>* _overlayProvider = nullptr;
    Provider<Audio::Abstract::IAudioService>* _audioProvider = nullptr;
    Engine::Ref<Engine::SceneObject> _menuPanel;
    Engine::Ref<Engine::Button> _restartBtn;
    Engine::Ref<PugView> _pug;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Ref<GameplayView> _gameplayUi;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;

    Engine::Task<> _musicReturn;
    bool _restarting = false;
};

}  // namespace Quorvel::UI::Gameplay
