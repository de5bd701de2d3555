#pragma once
// A renderer's own material: which drawing it uses ("Sprite", the default, or a name
// the game gave a clip rule, see MaterialClips.h) and named float and int properties. Every renderer
// has its own instance, so setting a property affects that renderer alone. Property
// names may be turned into ids once (PropertyToID) and used in either form; reading a
// property never set gives 0.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Material {
public:
    static constexpr const char* DefaultName = "Sprite";

    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    void SetInt(int id, int value);
    void SetInt(std::string_view name, int value) { SetInt(PropertyToID(name), value); }
    int GetInt(int id) const;
    int GetInt(std::string_view name) const { return GetInt(PropertyToID(name)); }
    bool HasProperty(int id) const;

private:
    struct Property {
        int id;
        float floatValue;
        int intValue;
    };
    Property* Find(int id);
    const Property* Find(int id) const;

    std::string _name = DefaultName;
    std::vector<Property> _properties;
};

}  // namespace Engine
