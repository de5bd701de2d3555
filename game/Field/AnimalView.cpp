/*
 * Drives one animal's looks: scale, animation, dust, emojis and sorting layer. Ping grows the
 * scale over several frames while Update shrinks it back towards 1, and the two share
 * _blockSizeDecrease so that they do not work against each other. ResetSize sets _fixedSize, which
 * ends the shrinking for good. Most of the linked parts are optional and are skipped when unset.
 */
#include "game/Field/AnimalView.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/Animator.h"
#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/AnchorPoints.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SortingGroup.h"
#include "engine/Render/SpriteLayers.h"
#include "engine/Tasks/Waits.h"
#include "game/Data/Entities/Animal.h"
#include "game/Field/AnimalRun.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Field::AnimalView)

namespace Quorvel::Field {

using Engine::Vector3;

const int AnimalView::State = Engine::Animator::StringToHash("State");
const int AnimalView::Offset = Engine::Animator::StringToHash("Offset");
const int AnimalView::Speed = Engine::Animator::StringToHash("Speed");
const Vector3 AnimalView::MaxSize{4, 4, 4};
const float AnimalView::ResetTime = 0.5f;

namespace {
float Sqr(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Compares the squared distance, so scales less than 0.00001 apart count as equal.
bool SameScale(Vector3 a, Vector3 b) { return Sqr(a - b) < 1e-10f; }

}  // namespace

void AnimalView::BindFields(Engine::FieldBinder& f) {
    f.Field("_animal", _animal);
    f.Field("_animator", _animator);
    f.Field("_run", _run);
    f.Field("_emojiRoot", _emojiRoot);
    f.Field("_dust", _dust);
    f.Field("_sortingGroup", _sortingGroup);
    f.Field("_spriteLayers", _spriteLayers);
    f.Field("_anchorPoints", _anchorPoints);
}

// Kept as the size that ResetSize goes back to, which may differ from the 1 that Update shrinks
// to.
void AnimalView::Awake() { _defaultScale = GetTransform().LocalScale(); }

void AnimalView::Update() {
    if (_fixedSize) return;
    const Vector3 s = GetTransform().LocalScale();
    // A mirrored animal has a negative x scale. Its size is worked out without the sign, and
    // copysign puts the sign back below.
    Vector3 a{std::fabs(s.x), s.y, s.z};
    if (SameScale(a, Vector3::One()) || _blockSizeDecrease) {
        // The block lasts for one Update. A running ping sets it again every frame, so shrinking
        // resumes by itself once the ping ends.
        _blockSizeDecrease = false;
        return;
    }
    // 0.1 over 0.2 s is 0.5 per second: a frame of 0.02 s takes off 0.01, so an x of -1.1 becomes
    // -1.09. The max stops each axis at exactly 1.
    const float step = (PingSizeDelta / PingDuration) * Engine::Time::DeltaTime();
    a = {std::max(a.x - step, 1.f), std::max(a.y - step, 1.f), std::max(a.z - step, 1.f)};
    GetTransform().SetLocalScale({std::copysign(a.x, s.x), a.y, a.z});
}

void AnimalView::SetRandomAnimationOffset() {
    if (auto* animator = _animator.Get()) animator->SetFloat(Offset, Engine::Random::Value());
}

void AnimalView::Ping() {
    const Vector3 s = GetTransform().LocalScale();
    // The limit is tested only before a ping starts, so one begun just below it may end slightly
    // above.
    if (s.x > MaxSize.x || s.y > MaxSize.y || s.z > MaxSize.z) return;
    PingTask().Forget();
}

Engine::Task<> AnimalView::PingTask() {
    auto token = DestroyCancellationToken();
    const Vector3 start = GetTransform().LocalScale();
    const Vector3 target = start + Vector3(PingSizeDelta, PingSizeDelta, PingSizeDelta);
    float elapsed = 0;
    while (true) {
        // Set before each wait, so the next Update leaves the scale to this task.
        _blockSizeDecrease = true;
        GetTransform().SetLocalScale(Vector3::Lerp(start, target, std::clamp(elapsed / PingDuration, 0.f, 1.f)));
        co_await Engine::NextFrame(token);
        elapsed += Engine::Time::DeltaTime();
        if (elapsed >= PingDuration) break;
    }
}

Engine::Task<> AnimalView::ResetSize() {
    // Set ahead of the early return, so the size is frozen even when there is nothing to animate.
    _fixedSize = true;
    auto token = DestroyCancellationToken();
    const Vector3 start = GetTransform().LocalScale();
    if (SameScale(start, _defaultScale)) co_return;
    float elapsed = 0;
    while (elapsed < ResetTime) {
        GetTransform().SetLocalScale(Vector3::Lerp(start, _defaultScale, std::clamp(elapsed / ResetTime, 0.f, 1.f)));
        co_await Engine::NextFrame(token);
        elapsed += Engine::Time::DeltaTime();
    }
}

void AnimalView::StartRunning() {
    if (auto* run = _run.Get()) run->Run();
    if (auto* animator = _animator.Get()) animator->SetInteger(State, 3);
    if (auto* dust = _dust.Get()) {
        // Switched on before Play, so the template can keep the dust object inactive until the
        // run.
        dust->GetSceneObject().SetActive(true);
        dust->Play();
    }
}

// The animator and the bob get the same speed, which keeps the legs and the body in step.
void AnimalView::SetSpeed(float speed) {
    if (auto* animator = _animator.Get()) animator->SetFloat(Speed, speed);
    if (auto* run = _run.Get()) run->SetSpeed(speed);
}

bool AnimalView::HasEmoji() const { return _emojiRoot && _emojiRoot->ChildCount() > 0; }

// Needs _emojiRoot to be set, unlike HasEmoji and ClearEmojis, which accept an unset root.
void AnimalView::SetEmoji(Engine::SceneObject& emoji) {
    emoji.GetTransform().SetParent(&_emojiRoot->GetTransform(), false);
    emoji.SetActive(true);
}

void AnimalView::ClearEmojis() {
    if (!_emojiRoot) return;
    for (std::size_t i = 0; i < _emojiRoot->ChildCount(); ++i) Engine::Destroy(_emojiRoot->Child(i));
}

void AnimalView::SwitchSortingLayer(bool isHiddenBehindObjects) {
    if (auto* group = _sortingGroup.Get()) group->SetSortingLayerName(isHiddenBehindObjects ? HiddenLayer : RunningLayer);
    // An emotion sits above the head and would stick out past a bridge's deck.
    if (_emojiRoot) _emojiRoot->SetActive(!isHiddenBehindObjects);
}

// Needs _spriteLayers to be set. The result is a reference, so do not keep it beyond the life of
// this view.
const std::vector<Engine::Ref<Engine::SpriteRenderer>>& AnimalView::GetAllSprites() const {
    return _spriteLayers->Renderers();
}

// Needs _anchorPoints to be set.
Vector3 AnimalView::GetBodyAnchor() const { return _anchorPoints->GetAnchorPosition(BodyAnchor); }

}  // namespace Quorvel::Field
