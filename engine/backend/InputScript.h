#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

// A timed script of touches (JSON Lines; times in seconds of game time from the first frame, positions as
// fractions of the screen from the top left, or a widget path for taps).
class InputScript {
public:
    struct Event {
        enum class Kind { Tap, TapWidget, Drag, Down, Move, Up, Key };
        Kind kind = Kind::Tap;
        double t = 0;
        float x = 0, y = 0, x2 = 0, y2 = 0;
        double duration = 0;
        std::string text;  // widget path or key name
    };

    // Malformed lines are logged with their line number and skipped; false when the file cannot be read.
    bool Load(const std::filesystem::path& file);
    bool Parse(const std::string& text, const std::string& sourceName = "input");
    // Delivers every event due by `time` (drags are spread over their duration); screen size in pixels.
    void Feed(double time, int screenWidth, int screenHeight, InputSink& sink);
    bool finished() const;
    int failures() const { return failures_; }
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    struct ActiveDrag {
        Event e;
        bool started = false;
        bool done = false;
    };
    std::vector<ActiveDrag> drags_;
    int failures_ = 0;
};

}  // namespace engine
