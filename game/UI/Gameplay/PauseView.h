#pragma once
// The pause screen of a level scene. Its open button (on the in-level screen) pauses
// the game, takes an input lock, hides the in-level screen behind the background
// overlay, cross-fades the music to the screen's own track and puts the mascot to
// sleep, snoring. Resume and close undo all of it; restart leaves the level and
// reloads it through level progression.
//
//   Show:  Pause; play the track, fade to the overlay channel (not awaited), snore;
//          one input lock; the panel on; the in-level screen's Hide (not awaited); the
//          background up; the mascot asleep; the base show.
//   Hide:  Resume; the background down; the in-level screen's Show (not awaited); then
//          the music's return (fade back, stop snoring, stop the track) and the base
//          hide together. OnHidden turns the panel off and gives the lock back.
//   Restart: the music's return and the base hide together, then the background down,
//          Resume and progression's Restart in one step.
//
// Rules of our own, so the field is never left dead and a restart is never cut:
// - the screen holds at most one input lock: opening it again while it hides, or two
//   opening clicks in one frame, take no second lock, and OnHidden gives back only the
//   lock the screen holds;
// - a restart keeps the game paused until the screen has hidden and the music is
//   back, so neither the countdown nor a running hint can end the level meanwhile;
//   once it has begun, the buttons and further transitions of the screen do nothing;
// - once the screen starts hiding, its buttons take no clicks until it is opened
//   again: the first resume or close click alone acts, and a restart never starts
//   from a game that is already running again;
// - a music return that a newer show has superseded leaves the track and the snoring
//   alone: they belong to that show.
//
// After a pass the restart button stays disabled; once the animals' run home has
// ended the open button does. Every fade, wait and subscription ends with the screen.
#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Rx/Disposable.h"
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
namespace Quorvel::GameRuntime::Abstract {
class IPauseService;
}
namespace Quorvel::Input::Abstract {
class IInteractionService;
}
namespace Quorvel::UI::Overlays::Abstract {
class IOverlayService;
}

namespace Quorvel::UI::Gameplay {

class GameplayView;
class PugView;

class PauseView : public Quorvel::Abstract::View {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;

    Engine::Task<> Show() override;
    Engine::Task<> Hide() override;
    Engine::Task<> Restart();

    // For tests and tools.
    bool HoldsInputLock() const { return _holdsLock; }
    bool IsRestarting() const { return _restarting; }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;
    void OnDisable() override;
    Engine::Task<> OnHidden() override;

private:
    void PlayAudio();
    Engine::Task<> StopAudio();
    void DisableRestart();

    GameRuntime::LevelProgression* _progress = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    Provider<GameRuntime::Abstract::IPauseService>* _pauseProvider = nullptr;
    Provider<Input::Abstract::IInteractionService>* _interactionProvider = nullptr;
    Provider<Audio::Abstract::IAudioService>* _audioProvider = nullptr;
    Provider<Overlays::Abstract::IOverlayService>* _overlayProvider = nullptr;
    Engine::Ref<Engine::Button> _openBtn;
    Engine::Ref<Engine::Button> _resumeBtn;
    Engine::Ref<Engine::Button> _restartBtn;
    Engine::Ref<Engine::Button> _closeBtn;
    Engine::Ref<Engine::SceneObject> _panel;
    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::Ref<PugView> _pug;
    Engine::Ref<GameplayView> _gameplayUi;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    Engine::Disposable _onLevelFinished;

    bool _holdsLock = false;
    bool _restarting = false;
    bool _hiding = false;
    int _shows = 0;   // counts the shows, so a music return knows whether it is still the latest
};

}  // namespace Quorvel::UI::Gameplay
