#pragma once

#include <string>
#include <string_view>

namespace engine {

// The key-value preferences of the current world's store (PrefsStore). Reads and writes hit memory;
// the keys changed during a frame reach the disk in one transaction at the frame's end, and at once on
// pause, quit and Save. A key read with another type than it was written with reads as the caller's
// default, with a log line.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Forgets every key; the stored table is emptied at the next flush.
    static void DeleteAll();
    // Writes pending changes now and makes them durable.
    static void Save();
};

}  // namespace engine
