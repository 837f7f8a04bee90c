#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"

namespace Mirafen::Loomkit {

// The one saved-data store: typed values over the engine's preferences under the key scheme
// prefix + key + version ("LEVEL" is stored as LEVEL1). Bools are 1 or 0; structured values are JSON text.
class ADataManager {
public:
    static std::string GetKey(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Erases the whole preferences store, suffixed keys or not; false does nothing.
    static void DeleteAll(bool forceDeletion);
    static void ForceSave();

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    // Adds to a saved counter (an absent or unreadable one counts from defaultValue), held at the ends of
    // the int range instead of wrapping; returns the value saved.
    static int AddInt(std::string_view key, int amount, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view value);
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    // Whether a value read under `key` is one the game can use. One that is not gets one warning (once
    // per key and value in a run: readers call this every frame) saying what is used instead.
    static bool Accept(bool valid, std::string_view key, std::string_view text, std::string_view used);

    // Structured values. Text that is not valid JSON for T reads as the caller's default text, with a log
    // line, so one bad saved value cannot break every later launch.
    template <class T>
    static T GetObject(std::string_view key, std::string_view value) {
        return Read<T>(key, value);
    }
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        Write(key, ToJsonValue(value));
    }
    template <class T>
    static std::vector<T> GetArray(std::string_view key, std::string_view value) {
        return Read<std::vector<T>>(key, value);
    }
    template <class T>
    static void SetArray(std::string_view key, const std::vector<T>& value) {
        Write(key, ToJsonValue(value));
    }
    // A map kept as the JSON text of a list of {"Key", "Value"} pairs.
    template <class K, class V>
    static std::map<K, V> GetDictionary(std::string_view key, std::string_view value) {
        std::map<K, V> out;
        for (auto& pair : Read<std::vector<KeyValue<K, V>>>(key, value))
            out[pair.Key] = pair.Value;
        return out;
    }
    template <class K, class V>
    static void SetDictionary(std::string_view key, const std::map<K, V>& map) {
        std::vector<KeyValue<K, V>> pairs;
        for (auto& [k, v] : map)
            pairs.push_back({k, v});
        Write(key, ToJsonValue(pairs));
    }

    // JSON of any value the store can keep: what nlohmann converts, or a reflected record.
    template <class T>
    static nlohmann::ordered_json ToJsonValue(const T& value) {
        if constexpr (std::is_same_v<T, float>)
            return engine::json::FromFloat(value);
        else if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>)
            return nlohmann::ordered_json(value);
        else
            return engine::reflect::ToJson(value);
    }
    template <class T>
    static bool FromJsonValue(const nlohmann::ordered_json& json, T& out) {
        if constexpr (requires { json.template get<T>(); }) {
            if (!NumbersFit<T>(json)) return false;
            try {
                out = json.template get<T>();
                return true;
            } catch (const nlohmann::json::exception&) {
                return false;
            }
        } else {
            T value{};
            if (!engine::reflect::FromJson(json, value, "saved value")) return false;
            out = std::move(value);
            return true;
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class U, class A>
    struct IsVector<std::vector<U, A>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};

    // Whether every number in the text fits the type it becomes: converting a number that does not is
    // undefined, so such a value is unreadable rather than read.
    template <class T>
    static bool NumbersFit(const nlohmann::ordered_json& json) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (!json.is_number_float()) return true;
            double v = json.template get<double>();
            if constexpr (std::is_integral_v<T>)
                return v > static_cast<double>(std::numeric_limits<T>::min()) - 1.0 &&
                       v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            else
                return !(std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) || std::isinf(v);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) return true;
            for (auto& e : json)
                if (!NumbersFit<typename T::value_type>(e)) return false;
            return true;
        } else if constexpr (IsMap<T>::value) {
            if (!json.is_object()) return true;
            for (auto& [k, v] : json.items())
                if (!NumbersFit<typename T::mapped_type>(v)) return false;
            return true;
        } else if constexpr (requires {
                                 typename T::KeyType;
                                 typename T::ValueType;
                             }) {
            if (!json.is_object()) return true;
            if (json.contains("Key") && !NumbersFit<typename T::KeyType>(json["Key"])) return false;
            if (json.contains("Value") && !NumbersFit<typename T::ValueType>(json["Value"])) return false;
            return true;
        } else {
            return true;
        }
    }

    template <class K, class V>
    struct KeyValue {
        using KeyType = K;
        using ValueType = V;
        K Key;
        V Value;
        friend void to_json(nlohmann::ordered_json& j, const KeyValue& p) {
            j = nlohmann::ordered_json{{"Key", p.Key}, {"Value", p.Value}};
        }
        friend void from_json(const nlohmann::ordered_json& j, KeyValue& p) {
            j.at("Key").get_to(p.Key);
            j.at("Value").get_to(p.Value);
        }
    };

    template <class T>
    static T Read(std::string_view key, std::string_view defaultText) {
        T out{};
        nlohmann::ordered_json json;
        bool stored = HasKey(key);
        if (stored) {
            std::string text = GetString(key, defaultText);
            if (ParseText(text, json) && FromJsonValue(json, out)) return out;
            LogUnreadable(key, text);
        }
        out = T{};
        if (ParseText(defaultText, json) && FromJsonValue(json, out)) return out;
        LogBadDefault(key, defaultText);
        return T{};
    }

    static void Write(std::string_view key, const nlohmann::ordered_json& json);
    static bool ParseText(std::string_view text, nlohmann::ordered_json& out);
    static void LogUnreadable(std::string_view key, std::string_view text);
    static void LogBadDefault(std::string_view key, std::string_view text);

    static inline const int _version = 1;
    static inline const std::string _prefix = "";
};

}  // namespace Mirafen::Loomkit
