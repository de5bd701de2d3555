#pragma once
// The emoji templates that the animals show: drawn at random or looked up by name
// ("Heart"). Each call makes a new copy without a parent.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Asset.h"
#include "engine/Core/Ref.h"

namespace Engine {
class FieldBinder;
class SceneObject;
class Template;
}  // namespace Engine

namespace Quorvel::Data::Configs {

class EmojiPool : public Engine::Asset {
public:
    struct NamedEmoji {
        std::string Id;
        Engine::Template* Emoji = nullptr;
        void BindFields(Engine::FieldBinder& f);
    };

    const std::vector<Engine::Template*>& Emojis() const { return _emojis; }
    const std::vector<NamedEmoji>& NamedEmojis() const { return _namedEmojis; }

    // A copy of a uniformly drawn template, made inactive; the caller attaches and
    // shows it. An empty pool is an out-of-range error.
    Engine::Ref<Engine::SceneObject> GetRandomEmoji() const;
    // The same draw, left active, with the root's particle start delay set when it has
    // one (nothing in the game calls this form).
    Engine::Ref<Engine::SceneObject> GetRandomEmoji(float delay) const;
    // A copy of the first entry with exactly this id; none when there is no such
    // entry or its template is not set.
    Engine::Ref<Engine::SceneObject> GetEmojiById(std::string_view id) const;

    void BindFields(Engine::FieldBinder& f) override;

private:
    const Engine::Template& DrawTemplate() const;

    std::vector<Engine::Template*> _emojis;
    std::vector<NamedEmoji> _namedEmojis;
};

}  // namespace Quorvel::Data::Configs
