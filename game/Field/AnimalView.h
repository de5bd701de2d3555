#pragma once
// The root component of an animal kind's animal template: which kind it is, its
// animator ("State" int, "Offset" and "Speed" floats), its size (a growth pulse when
// its cell joins a path and a slow return to (1, 1, 1) afterwards, frozen for good by
// ResetSize as the run home begins), the emojis above it, the sorting layer that puts
// it in front of ("Animals") or behind ("HiddenAnimals") the bridges, and its sprites
// and body anchor for the portal crossing.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Tasks/Task.h"

namespace Engine {
class Animator;
class AnchorPoints;
class ParticleSystem;
class SortingGroup;
class SpriteLayers;
class SpriteRenderer;
}  // namespace Engine
namespace Quorvel::Data::Entities {
class Animal;
}

namespace Quorvel::Field {

class AnimalRun;

class AnimalView : public Engine::Component {
public:
    static const int State;
    static const int Offset;
    static const int Speed;
    static constexpr float PingDuration = 0.2f;
    static constexpr float PingSizeDelta = 0.1f;
    static const Engine::Vector3 MaxSize;
    static const float ResetTime;
    static constexpr const char* RunningLayer = "Animals";
    static constexpr const char* HiddenLayer = "HiddenAnimals";
    static constexpr const char* BodyAnchor = "Body";

    const Data::Entities::Animal* Animal() const { return _animal; }
    Engine::Vector3 DefaultScale() const { return _defaultScale; }

    void SetRandomAnimationOffset();
    void Ping();
    Engine::Task<> ResetSize();
    void StartRunning();
    void SetSpeed(float speed);
    bool HasEmoji() const;
    void SetEmoji(Engine::SceneObject& emoji);
    void ClearEmojis();
    void SwitchSortingLayer(bool isHiddenBehindObjects);
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& GetAllSprites() const;
    Engine::Vector3 GetBodyAnchor() const;

    // For tests and tools.
    Engine::SortingGroup* Group() const { return _sortingGroup.Get(); }
    Engine::SceneObject* EmojiRoot() const { return _emojiRoot.Get(); }
    AnimalRun* Run() const { return _run.Get(); }
    Engine::Animator* GetAnimator() const { return _animator.Get(); }

    void BindFields(Engine::FieldBinder& f) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Task<> PingTask();

    Data::Entities::Animal* _animal = nullptr;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<AnimalRun> _run;
    Engine::Ref<Engine::SceneObject> _emojiRoot;
    Engine::Ref<Engine::ParticleSystem> _dust;
    Engine::Ref<Engine::SortingGroup> _sortingGroup;
    Engine::Ref<Engine::SpriteLayers> _spriteLayers;
    Engine::Ref<Engine::AnchorPoints> _anchorPoints;

    bool _blockSizeDecrease = false;
    bool _fixedSize = false;
    Engine::Vector3 _defaultScale = Engine::Vector3::One();
};

}  // namespace Quorvel::Field
