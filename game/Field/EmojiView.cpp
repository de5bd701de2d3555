/*
 * Grows the emoji from a fifth of its template size when it starts, then optionally waits out its
 * lifetime and destroys its own object.
 */
#include "game/Field/EmojiView.h"

#include "engine/Core/FieldBinder.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tweens/Tweens.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::EmojiView)

namespace Quorvel::Field {

void EmojiView::BindFields(Engine::FieldBinder& f) {
    f.Field("_lifetime", _lifetime);
    f.Field("_popDuration", _popDuration);
}

void EmojiView::Start() {
    auto& t = GetTransform();
    // Read before shrinking, because this is the size the tween has to return to.
    const auto scale = t.LocalScale();
    t.SetLocalScale(scale * 0.2f);
    Engine::Tweens::Scale(t, scale, _popDuration).SetEase(Engine::Ease::OutBack);
    if (_lifetime > 0) RemoveLater().Forget();
}

Engine::Task<> EmojiView::RemoveLater() {
    // The token ends the wait if the emoji is cleared early, so Destroy is not reached for it.
    co_await Engine::Delay(Engine::SecondsToMilliseconds(_lifetime), DestroyCancellationToken());
    Engine::Destroy(GetSceneObject());
}

}  // namespace Quorvel::Field
