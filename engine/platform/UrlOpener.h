#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands URLs to the desktop's opener (xdg-open) as a child process run from an argument vector, never
// through a shell. Children are reaped once a frame, so opening never blocks the frame.
class UrlOpener {
public:
    // Checks the URL, looks for a handler of its scheme and starts the opener. False (with a log line)
    // when the URL is malformed, no handler is registered or the opener is missing.
    static bool Open(std::string_view url);

    // The opener program: a name looked up in PATH or a path. Empty restores "xdg-open".
    static void SetProgram(std::string program);
    static const std::string& program();

    // The lower-case scheme of an absolute URL ("https"), or empty when the text is not one.
    static std::string SchemeOf(std::string_view url);
    // Web schemes always have the opener's own browser fallback; any other scheme needs an
    // x-scheme-handler association in the desktop's mimeapps.list, mimeinfo.cache or .desktop files.
    static bool HasSchemeHandler(std::string_view scheme);

    // Collects openers that have exited and logs the ones that failed; with wait, blocks until all
    // have exited.
    static void Reap(bool wait);
    static size_t pending();
};

}  // namespace engine
