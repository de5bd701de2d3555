/*
 * Runs the end of a passed level as a set of tasks, most of them started without waiting. Start
 * arms two triggers: the delayed AnimalsFinishedRunning signal, which leads to Show, and the next
 * button, which leads through Hide to OnHidden and Leave. Show starts PlayAudio alongside itself
 * and awaits only the base show, because GiveRewards needs the screen fully open. PlayAudio
 * publishes its cancellation source in _cts, through which OnHidden and OnDisable can stop the
 * jingle's later steps.
 */
#include "game/UI/Gameplay/VictoryView.h"
#include "game/Abstract/Require.h"

#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Audio/Abstract/IAudioService.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/UI/Gameplay/BoosterRewardView.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::VictoryView)

namespace Quorvel::UI::Gameplay {

void VictoryView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_saveProvider", _saveProvider);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_audioProvider", _audioProvider);
    f.Field("_boosterProvider", _boosterProvider);
    f.Field("_levelState", _levelState);
    f.Field("_progress", _progress);
    f.Field("_menuPanel", _menuPanel);
    f.Field("_nextLevelBtn", _nextLevelBtn);
    f.Field("_levelLabel", _levelLabel);
    f.Field("_audioSource", _audioSource);
    f.Field("_boosters", _boosters);
    f.Field("_rewardsRoot", _rewardsRoot);
    f.Field("_delay", _delay);
    f.Field("_gameplayUi", _gameplayUi);
    f.Field("_fadeInDuration", _fadeInDuration);
    f.Field("_fadeOutDuration", _fadeOutDuration);
}

int VictoryView::JingleWait(float clipLength, float fadeIn, float fadeOut) {
    // For example, a 4 s clip with fades of 0.5 s and 1 s leaves 2.5 s, so the result is 2500.
    const float seconds = clipLength - fadeIn - fadeOut;
    return Engine::SecondsToMilliseconds(seconds);
}

void VictoryView::Start() {
    Engine::Ref<VictoryView> self(this);
    if (auto* button = _nextLevelBtn.Get())
        button->AddListener([self] {
            auto* me = self.Get();
            if (!me || me->_leaving) return;
            // Set before Hide starts, since the button can still be clicked while the hide is
            // running. Nothing here sets it back, so one instance leaves at most once.
            me->_leaving = true;
            me->Hide().Forget();
        });
    Engine::AddTo(::Quorvel::Abstract::Require(_levelState, "_levelState")->AnimalsFinishedRunning()
                      .Delay(Engine::TimeSpanFromSeconds(_delay))
                      .Subscribe([self](const Engine::Unit&) {
                          if (auto* me = self.Get()) me->Show().Forget();
                      }),
                  *this);
}

void VictoryView::OnDisable() {
    // _cts is empty until the first PlayAudio, hence the check.
    if (_cts) _cts->Cancel();
}

Engine::Task<> VictoryView::Show() {
    PlayAudio().Forget();
    const int displayed = ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get()->Read<int>("DisplayedLevel", 0);
    // The saved number already points at the next level: a saved 8 shows "7".
    if (auto* label = _levelLabel.Get()) label->SetText(std::to_string(displayed - 1));
    if (_menuPanel) _menuPanel->SetActive(true);
    if (auto* ui = _gameplayUi.Get()) ui->Hide().Forget();
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->ShowBackground();
    // GiveRewards has to stay behind this await: a cancelled show leaves the coroutine here, and
    // the gifts are then not even requested from the service.
    co_await View::Show();
    GiveRewards();
}

void VictoryView::GiveRewards() {
    auto boosters = ::Quorvel::Abstract::Require(_boosterProvider, "_boosterProvider")->Get();
    // Flights start at the rewards root, or at the screen's own position when no root is bound.
    const Engine::Vector3 start = _rewardsRoot ? _rewardsRoot->GetTransform().Position() : GetTransform().Position();
    for (const auto& [type, amount] : boosters->GetAllGifts()) {
        BoosterRewardView* view = nullptr;
        for (const auto& candidate : _boosters)
            if (candidate && candidate->Type() == type) {
                view = candidate.Get();
                break;
            }
        if (!view) continue;
        view->GetSceneObject().SetActive(true);
        // The service's count already includes the gift, so the counter starts below it and the
        // flight makes up the difference: with a count of 5 and a gift of 2 it starts at 3.
        view->SetInitialView(boosters->BoosterCounts().at(type)->Value() - amount);
        view->AnimateRewardsFlight(start, amount);
    }
}

Engine::Task<> VictoryView::PlayAudio() {
    // The local shared pointer keeps this run's source alive across the awaits, even if another
    // call replaces _cts meanwhile.
    auto cts = std::make_shared<Engine::CancellationTokenSource>();
    _cts = cts;
    auto* source = _audioSource.Get();
    if (source) source->Play();
    auto audio = ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get();
    // This fade listens to the destroy token, not to _cts, so a cancel from OnHidden does not cut
    // it short but takes effect at the wait that follows.
    co_await audio->CrossFadeOverlay(_fadeInDuration, DestroyCancellationToken());
    // With no audio source or no clip the length counts as 0, which makes the wait below negative
    // as soon as either fade is longer than zero.
    const float clip = source && source->Clip() ? source->Clip()->Length() : 0.f;
    co_await Engine::Delay(JingleWait(clip, _fadeInDuration, _fadeOutDuration), cts->Token());
    co_await audio->CrossFadeBgm(_fadeOutDuration, cts->Token());
}

Engine::Task<> VictoryView::OnHidden() {
    // Cancelled before Leave starts, so that the jingle's own fade back cannot compete with the
    // fade that Leave requests.
    if (_cts) _cts->Cancel();
    Leave().Forget();
    co_return;
}

Engine::Task<> VictoryView::Leave() {
    co_await ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get()->CrossFadeBgm(LeaveFadeDuration, DestroyCancellationToken());
    // Stopped only after the fade, so the jingle is not cut off while still audible; Continue
    // comes last because it moves on from this level.
    if (auto* source = _audioSource.Get()) source->Stop();
    ::Quorvel::Abstract::Require(_progress, "_progress")->Continue();
}

}  // namespace Quorvel::UI::Gameplay
