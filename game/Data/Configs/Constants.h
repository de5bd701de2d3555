#pragma once
// The link table: link identifiers in texts mapped to the addresses they open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Asset.h"

namespace Engine {
class FieldBinder;
}

namespace Quorvel::Data::Configs {

class Constants : public Engine::Asset {
public:
    template <class T>
    struct Constant {
        std::string Key;
        T Value{};
        void BindFields(Engine::FieldBinder& f);
    };

    const std::vector<Constant<std::string>>& StringConstants() const { return _stringConstants; }

    // The value of the first entry with exactly this key; nothing when none matches.
    std::optional<std::string> Get(std::string_view key) const;

    void BindFields(Engine::FieldBinder& f) override;

private:
    std::vector<Constant<std::string>> _stringConstants;
};

}  // namespace Quorvel::Data::Configs
