/*
 * Turns picks, hover changes and releases into started, continues and finished events, all held
 * back while locked. HandlePick opens a gesture by attaching the hover and release handlers, and
 * ResetInteraction detaches them. The level status drives the lock count: Started clears it and
 * any other status adds one. The cells themselves stay in the shared picker and hover.
 */
#include "game/Input/InteractionService.h"

#include <algorithm>
#include <stdexcept>

#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::Input {

using GameRuntime::LevelStatus;

namespace {
// Detaches the handler from the list when disposed; the list is reached through its
// owner, so it is a no-op once the owner is gone.
template <class Owner, class List>
Engine::Disposable Attachment(const std::shared_ptr<Owner>& owner, List& list, typename List::Handler handler) {
    const auto token = list.Attach(std::move(handler));
    // The aliasing pointer shares the owner's reference count but points at the list, so the weak
    // pointer expires with the owner and does not keep it alive.
    std::weak_ptr<List> weakList(std::shared_ptr<List>(owner, &list));
    return Engine::MakeDisposable([weakList, token] {
        if (auto l = weakList.lock()) l->Detach(token);
    });
}
}  // namespace

InteractionService::InteractionService(std::shared_ptr<PositionPicker> positionPicker,
                                       std::shared_ptr<CellHover> cellHover,
                                       GameRuntime::LevelState& levelState)
    : _picker(std::move(positionPicker)), _hover(std::move(cellHover)) {
    if (!_picker) throw std::invalid_argument("positionPicker");
    if (!_hover) throw std::invalid_argument("cellHover");
    _pickHandler = Attachment(_picker, _picker->PickEvent(), [this](Engine::Vector2Int pos) { HandlePick(pos); });

    // The status hands over its current value at once, so a service made while a
    // level is Started begins unlocked and one made at any other status with one lock.
    auto& status = levelState.State();
    // Zeroes the count instead of giving back one lock, because locks pile up: Passed adds one and
    // the reset to None another, so a single give-back would leave 1.
    Extensions::AddTo(status.AsObservable()
                          .Where([](const LevelStatus& s) { return s == LevelStatus::Started; })
                          .Subscribe([this](const LevelStatus&) { _lockCount = 0; }),
                      *this);
    Extensions::AddTo(status.AsObservable()
                          .Where([](const LevelStatus& s) { return s != LevelStatus::Started; })
                          .Subscribe([this](const LevelStatus&) { SetActive(false); }),
                      *this);
}

void InteractionService::SetActive(bool isActive) {
    // At 0 a give-back yields max(0, -1) = 0, so spare ones cannot cancel a later lock.
    _lockCount = std::max(0, _lockCount + (isActive ? -1 : 1));
}

bool InteractionService::IsInteracting(Engine::Vector2Int pos) const {
    if (IsLocked()) return false;
    const auto& pressed = _picker->Position();
    if (!pressed) return false;
    const auto& hover = _hover->HoverPosition();
    // The hover cell wins over the pressed one: pressed (1,1) with hover (1,2) is true for (1,2)
    // only; without a hover it is true for (1,1).
    return hover ? *hover == pos : *pressed == pos;
}

// Leaves the pressed and hover cells alone, so IsInteracting can still be true afterwards.
void InteractionService::ResetInteraction() {
    _hasInteraction = false;
    _hoverHandler.Dispose();
    _releaseHandler.Dispose();
}

void InteractionService::Dispose() {
    DetachPick();
    Lifetime::Dispose();
}

void InteractionService::DetachPick() {
    _pickHandler.Dispose();
}

void InteractionService::HandlePick(Engine::Vector2Int pos) {
    if (IsLocked()) return;
    // Clears what an unfinished gesture left attached, so no event is handled twice. The handlers
    // are attached before the event fires, so a listener that calls ResetInteraction really drops
    // this gesture.
    ResetInteraction();
    _hoverHandler = Attachment(_hover, _hover->PositionChanged(), [this] { HandleHoverChanged(); });
    _releaseHandler = Attachment(_picker, _picker->ReleaseEvent(), [this](Engine::Vector2Int p) { HandleRelease(p); });
    _interactionStarted.Fire(pos);
}

void InteractionService::HandleHoverChanged() {
    if (IsLocked()) return;
    // Without a pressed cell there is no gesture to continue, so the handler detaches itself.
    if (!_picker->Position()) {
        _hoverHandler.Dispose();
        return;
    }
    const auto hover = _hover->HoverPosition();
    if (!hover) return;
    _hasInteraction = true;
    _interactionContinues.Fire(*hover);
}

void InteractionService::HandleRelease(Engine::Vector2Int pos) {
    if (IsLocked()) return;
    // Copied first, because ResetInteraction clears the flag. The reset precedes the event, so
    // listeners find the gesture already closed.
    const bool hadInteractions = _hasInteraction;
    ResetInteraction();
    _interactionFinished.Fire(pos, hadInteractions);
}

}  // namespace Quorvel::Input
