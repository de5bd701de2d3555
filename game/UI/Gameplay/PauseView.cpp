/*
 * Turns button clicks into asynchronous transitions and drives the pause, input, audio and overlay
 * services around the base view's own show and hide. A click can arrive while an earlier
 * transition is still waiting, so the transitions coordinate through shared members: _hiding and
 * _restarting turn calls away, _holdsLock pairs the input lock with its release in OnHidden, and
 * _shows tells StopAudio whether its show is still the current one. Show alone clears _hiding, and
 * nothing here clears _restarting, so a restart is final for this instance.
 */
#include "game/UI/Gameplay/PauseView.h"
#include "game/Abstract/Require.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Rx/AddTo.h"
#include "engine/Tasks/WhenAll.h"
#include "engine/UI/Button.h"
#include "game/Audio/Abstract/IAudioService.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/Abstract/IInteractionService.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PugView.h"
#include "game/UI/Overlays/Abstract/IOverlayService.h"

ENGINE_REGISTER_COMPONENT(Quorvel::UI::Gameplay::PauseView)

namespace Quorvel::UI::Gameplay {

using GameRuntime::LevelStatus;

void PauseView::BindFields(Engine::FieldBinder& f) {
    View::BindFields(f);
    f.Field("_progress", _progress);
    f.Field("_levelState", _levelState);
    f.Field("_pauseProvider", _pauseProvider);
    f.Field("_interactionProvider", _interactionProvider);
    f.Field("_audioProvider", _audioProvider);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_openBtn", _openBtn);
    f.Field("_resumeBtn", _resumeBtn);
    f.Field("_restartBtn", _restartBtn);
    f.Field("_closeBtn", _closeBtn);
    f.Field("_panel", _panel);
    f.Field("_audioSource", _audioSource);
    f.Field("_pug", _pug);
    f.Field("_gameplayUi", _gameplayUi);
    f.Field("_fadeInDuration", _fadeInDuration);
    f.Field("_fadeOutDuration", _fadeOutDuration);
}

void PauseView::Start() {
    Engine::Ref<PauseView> self(this);
    // The listener holds the screen by Ref and looks it up on each click, so a click that comes
    // after the screen is gone does nothing. A button that is not set is skipped.
    auto listen = [this, self](Engine::Ref<Engine::Button>& button, auto action) {
        if (auto* b = button.Get())
            b->AddListener([self, action] {
                if (auto* me = self.Get()) action(*me);
            });
    };
    listen(_openBtn, [](PauseView& me) { me.Show().Forget(); });
    listen(_resumeBtn, [](PauseView& me) { me.Hide().Forget(); });
    listen(_restartBtn, [](PauseView& me) { me.Restart().Forget(); });
    listen(_closeBtn, [](PauseView& me) { me.Hide().Forget(); });

    auto* levelState = ::Quorvel::Abstract::Require(_levelState, "_levelState");
    // Kept in a member so that OnDisable can end it before AddTo does. The second subscription
    // relies on AddTo alone, so OnDisable leaves it running.
    _onLevelFinished = levelState->State().AsObservable().Subscribe([self](const LevelStatus& status) {
        if (auto* me = self.Get(); me && status == LevelStatus::Passed) me->DisableRestart();
    });
    Engine::AddTo(_onLevelFinished, *this);
    Engine::AddTo(levelState->AnimalsFinishedRunning().Subscribe([self](const Engine::Unit&) {
        if (auto* me = self.Get(); me && me->_openBtn) me->_openBtn->SetInteractable(false);
    }),
                  *this);
}

void PauseView::OnDisable() {
    if (_onLevelFinished) _onLevelFinished->Dispose();
}

// One-way: no code here makes the button clickable again.
void PauseView::DisableRestart() {
    if (auto* b = _restartBtn.Get()) b->SetInteractable(false);
}

Engine::Task<> PauseView::Show() {
    if (_restarting) co_return;
    _hiding = false;
    // Counted before PlayAudio so that a StopAudio still fading notices. Closing show 1 and
    // reopening at once makes the count 2; the old StopAudio then compares 1 with 2 and leaves the
    // track playing.
    ++_shows;
    ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get()->Pause();
    PlayAudio();
    if (!_holdsLock) {
        ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get()->SetActive(false);
        _holdsLock = true;
    }
    if (_panel) _panel->SetActive(true);
    if (auto* ui = _gameplayUi.Get()) ui->Hide().Forget();
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->ShowBackground();
    if (auto* pug = _pug.Get()) pug->PlaySleepAnimation();
    // Nothing above awaits, so pause, lock, panel and background are all in place before the base
    // show begins.
    co_await View::Show();
}

Engine::Task<> PauseView::Hide() {
    if (_restarting || _hiding) co_return;
    // Stays set after the hide has ended, until the next Show.
    _hiding = true;
    ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get()->Resume();
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->HideBackground();
    if (auto* ui = _gameplayUi.Get()) ui->Show().Forget();
    // Both run side by side, so this takes as long as the slower one, not the sum.
    co_await Engine::WhenAll(StopAudio(), View::Hide());
}

Engine::Task<> PauseView::Restart() {
    if (_restarting || _hiding) co_return;
    // Set before the first await, so a click during the fade already finds it. Unlike Hide, the
    // steps below do not bring the in-level screen back.
    _restarting = true;
    co_await Engine::WhenAll(StopAudio(), View::Hide());
    ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get()->HideBackground();
    ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get()->Resume();
    ::Quorvel::Abstract::Require(_progress, "_progress")->Restart();
}

Engine::Task<> PauseView::OnHidden() {
    if (_panel) _panel->SetActive(false);
    if (_holdsLock) {
        // Cleared together with the release, so a second OnHidden without a new Show releases
        // nothing.
        _holdsLock = false;
        ::Quorvel::Abstract::Require(_interactionProvider, "_interactionProvider")->Get()->SetActive(true);
    }
    co_return;
}

void PauseView::PlayAudio() {
    if (auto* source = _audioSource.Get()) source->Play();
    ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get()->CrossFadeOverlay(_fadeInDuration, DestroyCancellationToken()).Forget();
    if (auto* pug = _pug.Get()) pug->Snore();
}

Engine::Task<> PauseView::StopAudio() {
    const int show = _shows;
    co_await ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get()->CrossFadeBgm(_fadeOutDuration, DestroyCancellationToken());
    // Reopened meanwhile: the track and the snoring are that show's now.
    if (show != _shows) co_return;
    if (auto* pug = _pug.Get()) pug->StopSnoring();
    // Stopped only after the fade back; stopping earlier would cut the track off while it is still
    // audible.
    if (auto* source = _audioSource.Get()) source->Stop();
}

}  // namespace Quorvel::UI::Gameplay
