#pragma once
// A text variable of the developer console that registers itself under its name for
// as long as it lives: declare one as a static to have it from start-up on.
#include <string>

#include "engine/Console/ConsoleRegistration.h"

namespace Engine {

class ConsoleVariable {
public:
    ConsoleVariable(std::string name, std::string defaultValue);
    ConsoleVariable(const ConsoleVariable&) = delete;
    ConsoleVariable& operator=(const ConsoleVariable&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Value() const { return _value; }
    void SetValue(std::string value) { _value = std::move(value); }
    const std::string& DefaultValue() const { return _defaultValue; }

private:
    std::string _name;
    std::string _defaultValue;
    std::string _value;
    ConsoleRegistration _registration;
};

}  // namespace Engine
