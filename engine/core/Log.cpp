/*
 * Sends each line to one process-wide sink or, when none is set, to standard error. Info, Warning
 * and Error all go through Write, so errors are counted whichever way the line leaves.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
// Built on first use, so logging during static initialisation finds a constructed sink.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
int g_errors = 0;
}  // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++g_errors;
    if (auto& s = sink()) {
        s(level, message);
        return;
    }
    // A string_view need not end in a null, so its size is passed as the precision. Info lines get
    // no prefix here.
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Info ? "" : LevelName(level),
                 static_cast<int>(message.size()), message.data());
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

void Log::SetSink(Sink s) {
    sink() = std::move(s);
}
int Log::errorCount() {
    return g_errors;
}
void Log::ResetCounts() {
    g_errors = 0;
}

namespace detail {
void LogListenerException(const char* what) {
    Log::Error(std::string("Exception in an event listener: ") + what);
}
}  // namespace detail

}  // namespace engine
