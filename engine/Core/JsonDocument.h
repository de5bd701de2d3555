#pragma once
// JsonDocument: how the engine parses a data file's JSON (assets, templates, scenes,
// string tables). Comments are allowed, and arrays and objects may nest at most
// MaxDepth levels. Hand-made data nests fewer than twenty; the bound keeps every
// recursive walk of a document (copies, the writer, the object builder) far inside
// the stack, whatever a file holds. Touches nothing shared: runs on any thread.
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::JsonDocument {

inline constexpr int MaxDepth = 128;

// Nesting past MaxDepth; the message says so and names the bound.
struct TooDeep : std::runtime_error {
    TooDeep();
};

// Throws nlohmann::json::parse_error on a syntax error and TooDeep on nesting past
// MaxDepth (found before the deeper levels are read).
nlohmann::json Parse(std::string_view text);

}  // namespace Engine::JsonDocument
