#include "engine/Core/JsonDocument.h"

#include <string>

namespace Engine::JsonDocument {

TooDeep::TooDeep()
    : std::runtime_error("arrays and objects nested deeper than " + std::to_string(MaxDepth) + " levels") {}

nlohmann::json Parse(std::string_view text) {
    // The callback sees each array or object start with the number of levels around it.
    const nlohmann::json::parser_callback_t bound = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxDepth) throw TooDeep();
        return true;
    };
    return nlohmann::json::parse(text.begin(), text.end(), bound, true, true);
}

}  // namespace Engine::JsonDocument
