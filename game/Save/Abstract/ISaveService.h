#pragma once
// The save store: one map of key to the JSON text of its value, read from "save.bin"
// once, changed in memory by Write and written whole by Save.
//
// Read<T> decodes the stored text as T (int, bool, std::string, std::optional<…>,
// enumerations as numbers, vectors of those); a missing key gives the default, and
// so does a stored text that does not decode as T (logged, and told to OnUnreadable,
// so that a store can keep what it could not read). Write<T> encodes with the JSON
// writer's defaults: 12, true, "en" (a string keeps its quotes), [0].
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace Quorvel::Save::Abstract {

class ISaveService {
public:
    virtual ~ISaveService() = default;

    template <typename T>
    T Read(const std::string& key, T defaultValue) const {
        auto text = ReadText(key);
        if (!text) return defaultValue;
        try {
            return Decode<T>(nlohmann::json::parse(*text));
        } catch (const std::exception& e) {
            Engine::Log::Warning("save key {} does not hold the expected type ({}); reading the default", key, e.what());
            OnUnreadable(key);
            return defaultValue;
        }
    }

    // A string read with the default none: std::nullopt when absent.
    std::optional<std::string> ReadString(const std::string& key) const {
        return Read<std::optional<std::string>>(key, std::nullopt);
    }

    template <typename T>
    void Write(const std::string& key, const T& value) {
        WriteText(key, Encode(value));
    }

    // Writes the whole store to its file.
    virtual void Save() = 0;

    // The stored JSON text of a key, or nothing.
    virtual std::optional<std::string> ReadText(const std::string& key) const = 0;
    // Adds or replaces the JSON text of a key, in memory only.
    virtual void WriteText(const std::string& key, std::string jsonText) = 0;

    template <typename T>
    static std::string Encode(const T& value) {
        return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <typename T>
    static T Decode(const nlohmann::json& j) {
        if constexpr (IsOptional<T>::value) {
            if (j.is_null()) return std::nullopt;
            return Decode<typename T::value_type>(j);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) throw std::invalid_argument("not a boolean");
            return j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Decode<std::underlying_type_t<T>>(j));
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) throw std::invalid_argument("not an integer");
            if (j.is_number_unsigned()) {
                auto v = j.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw std::out_of_range("integer out of range");
                return static_cast<T>(v);
            }
            auto v = j.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                throw std::out_of_range("integer out of range");
            return static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) throw std::invalid_argument("not a number");
            return j.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) throw std::invalid_argument("not a string");
            return j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) throw std::invalid_argument("not a list");
            T result;
            for (const auto& item : j) result.push_back(Decode<typename T::value_type>(item));
            return result;
        } else {
            return j.get<T>();
        }
    }

protected:
    // Told of each key whose stored text did not decode as its reader asked.
    virtual void OnUnreadable(const std::string& key) const { (void)key; }

private:
    template <typename T> struct IsOptional : std::false_type {};
    template <typename U> struct IsOptional<std::optional<U>> : std::true_type {};
    template <typename T> struct IsVector : std::false_type {};
    template <typename U, typename A> struct IsVector<std::vector<U, A>> : std::true_type {};

    template <typename T>
    static nlohmann::json ToJson(const T& value) {
        if constexpr (IsOptional<T>::value) {
            return value ? ToJson(*value) : nlohmann::json(nullptr);
        } else if constexpr (std::is_enum_v<T>) {
            return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (IsVector<T>::value) {
            auto array = nlohmann::json::array();
            for (const auto& item : value) array.push_back(ToJson(item));
            return array;
        } else {
            return nlohmann::json(value);
        }
    }
};

}  // namespace Quorvel::Save::Abstract
