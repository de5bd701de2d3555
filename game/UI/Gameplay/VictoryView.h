#pragma once
// The victory screen of a level scene. It opens by itself _delay seconds of game time
// after the animals of a passed level have finished their run home: it hides the
// in-level screen behind the background overlay, plays its jingle on the overlay
// channel, shows the number of the level just passed and, once its show has ended,
// flies the level's gifted boosters onto its reward counters. Its next button hides
// it, brings the music back and goes on to the next level.
//
//   Show:  the jingle (not awaited); the label = saved "DisplayedLevel" - 1 (the pass
//          has already advanced it); the panel on; the in-level screen's Hide (not
//          awaited); the background up; the base show; then the rewards: every gift
//          still waiting, in the service's order, onto the first counter of its type
//          (a gift with no counter is skipped, though taken), which fades in with the
//          count before the gift and receives one flying copy per booster.
//   Jingle: play the clip; fade to the overlay channel; wait JingleWait ms; fade back
//          to the music over _fadeOutDuration, so the music is back as the clip ends.
//          The wait and the fade back run under _cts. A clip shorter than its two fades
//          gives a negative wait, which the delay refuses: the chain ends with the
//          error in the debug log and the music stays on the overlay channel until the
//          next button's fade brings it back.
//   OnHidden: cancel _cts (a pending wait or fade back never runs); fade to the music
//          over 0.5 s, stop the jingle, Continue. The hook itself completes at once.
//
// The next button acts on its first click only: one hide, one Continue. A click during
// the show cancels the show, so no reward flies. The screen neither pauses nor locks
// input and leaves the background up for the scene load. Every wait, fade and
// subscription ends with the screen.
#include <memory>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/View.h"

namespace Engine {
class AudioSource;
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Engine
namespace Quorvel::Audio::Abstract {
class IAudioService;
}
namespace Quorvel::Boosters::Abstract {
class IBoostersService;
}
namespace Quorvel::GameRuntime {
class LevelProgression;
class LevelState;
}  // namespace Quorvel::GameRuntime
namespace Quorvel::Save::Abstract {
class ISaveService;
}
namespace Quorvel::UI::Overlays::Abstract {
class IOverlayService;
}

namespace Quorvel::UI::Gameplay {

class BoosterRewardView;
class GameplayView;

class VictoryView : public Quorvel::Abstract::View {
public:
    template <class T>
    using Provider = Quorvel::Abstract::BaseProvider<T>;
    // The fade back to the music when the screen has hidden.
    static constexpr float LeaveFadeDuration = 0.5f;

    Engine::Task<> Show() override;

    // The jingle's wait between its two fades, in whole milliseconds: (clip - fade in -
    // fade out) × 1000 in 32-bit floats, rounded half to even; negative for a clip
    // shorter than its fades.
    static int JingleWait(float clipLength, float fadeIn, float fadeOut);

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Start() override;
    void OnDisable() override;
    Engine::Task<> OnHidden() override;

private:
    Engine::Task<> PlayAudio();
    Engine::Task<> Leave();
    void GiveRewards();

    Provider<Save::Abstract::ISaveService>* _saveProvider = nullptr;
    Provider<Overlays::Abstract::IOverlayService>* _overlayProvider = nullptr;
    Provider<Audio::Abstract::IAudioService>* _audioProvider = nullptr;
    Provider<Boosters::Abstract::IBoostersService>* _boosterProvider = nullptr;
    GameRuntime::LevelState* _levelState = nullptr;
    GameRuntime::LevelProgression* _progress = nullptr;
    Engine::Ref<Engine::SceneObject> _menuPanel;
    Engine::Ref<Engine::Button> _nextLevelBtn;
    Engine::Ref<Engine::Text> _levelLabel;
    Engine::Ref<Engine::AudioSource> _audioSource;
    std::vector<Engine::Ref<BoosterRewardView>> _boosters;
    Engine::Ref<Engine::RectTransform> _rewardsRoot;
    float _delay = 0;
    Engine::Ref<GameplayView> _gameplayUi;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    std::shared_ptr<Engine::CancellationTokenSource> _cts;

    bool _leaving = false;
};

}  // namespace Quorvel::UI::Gameplay
