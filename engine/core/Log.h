#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one log of the process. Lines go to standard error unless a sink is set (tests capture them).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores standard error.
    static void SetSink(Sink sink);
    // Count of error lines since start or the last reset; the executable exits non-zero when scripted
    // input hit a missing widget, and tests read it.
    static int errorCount();
    static void ResetCounts();
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
