/*
 * Holds a text value and registers a getter and setter that capture `this`, so the object must
 * stay at its address.
 */
#include "engine/Console/ConsoleVariable.h"

#include "engine/Console/Console.h"

namespace Engine {

ConsoleVariable::ConsoleVariable(std::string name, std::string defaultValue)
    : _name(std::move(name)), _defaultValue(defaultValue), _value(std::move(defaultValue)) {
    // `_registration` is declared last and so destroyed first, before the strings these functions
    // use.
    _registration = Console::Instance().RegisterVariable(
        _name, [this] { return _value; }, [this](std::string v) { _value = std::move(v); });
}

}  // namespace Engine
