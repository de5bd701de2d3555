/*
 * Picks a template, at random or by id, and instantiates it, so the pool's own templates are only
 * read. Both random forms go through DrawTemplate and share its check, which throws; the lookup by
 * id reports a miss with an empty reference instead.
 */
#include "game/Data/Configs/EmojiPool.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Render/ParticleSystem.h"

namespace Quorvel::Data::Configs {

ENGINE_REGISTER_ASSET(Quorvel::Data::Configs::EmojiPool)

void EmojiPool::NamedEmoji::BindFields(Engine::FieldBinder& f) {
    f.Field("Id", Id);
    f.Field("Emoji", Emoji);
}

const Engine::Template& EmojiPool::DrawTemplate() const {
    int index = Engine::Random::Range(0, static_cast<int>(_emojis.size()));
    // With an empty pool the size is 0, so no index passes, not even 0. A null entry throws too,
    // which keeps the dereference below valid.
    if (index < 0 || static_cast<std::size_t>(index) >= _emojis.size() || !_emojis[static_cast<std::size_t>(index)])
        throw std::out_of_range("the emoji pool " + Id() + " has no template to draw");
    return *_emojis[static_cast<std::size_t>(index)];
}

Engine::Ref<Engine::SceneObject> EmojiPool::GetRandomEmoji() const {
    auto copy = Engine::Instantiate(DrawTemplate());
    copy->SetActive(false);
    return copy;
}

Engine::Ref<Engine::SceneObject> EmojiPool::GetRandomEmoji(float delay) const {
    auto copy = Engine::Instantiate(DrawTemplate());
    if (auto* particles = copy->GetComponent<Engine::ParticleSystem>()) particles->startDelay = delay;
    return copy;
}

Engine::Ref<Engine::SceneObject> EmojiPool::GetEmojiById(std::string_view id) const {
    for (const auto& named : _namedEmojis) {
        if (named.Id != id) continue;
        // The first matching id ends the search: if its template is null the result is empty, even
        // when a later entry repeats the id with a template set.
        if (!named.Emoji) return {};
        return Engine::Instantiate(*named.Emoji);
    }
    return {};
}

void EmojiPool::BindFields(Engine::FieldBinder& f) {
    f.Field("Emojis", _emojis);
    f.Field("NamedEmojis", _namedEmojis);
}

}  // namespace Quorvel::Data::Configs
