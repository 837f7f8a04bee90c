#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small files of the data folder (ids, markers): read whole, written atomically so a crash never leaves
// half a file.
class DataFile {
public:
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> Read(const std::string& path);
    // Writes through a temporary file and a rename; logs and returns false on failure.
    static bool WriteAtomically(const std::string& path, std::string_view content);
    // Lower-case hex text of `bytes` random bytes from the system's entropy source (never the game's
    // seeded generator, so ids do not depend on --seed nor consume scripted draws).
    static std::string RandomHex(size_t bytes);
    // A random UUID version 4, lower case, 8-4-4-4-12.
    static std::string RandomUuid();
    // Removes leading and trailing white space.
    static std::string_view Trim(std::string_view text);
};

}  // namespace engine
