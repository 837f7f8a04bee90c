#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

// A timed script of touches, keys, typing, waits and screenshots (JSON Lines; times in seconds of script
// time from the first frame, positions as fractions of the screen from the top left, or a widget path for
// taps). Script time is game time less the time spent waiting for widgets.
class InputScript {
public:
    struct Event {
        enum class Kind { Tap, TapWidget, Drag, Down, Move, Up, Key, Text, Screenshot, Wait };
        Kind kind = Kind::Tap;
        double t = 0;
        float x = 0, y = 0, x2 = 0, y2 = 0;
        double duration = 0;  // a drag's length, or a wait's timeout
        std::string text;     // widget path, key name, typed text or screenshot file
    };

    static constexpr double kDefaultDragSeconds = 0.5;
    static constexpr double kDefaultWaitSeconds = 30;

    // Malformed lines are logged with their line number and skipped; false when the file cannot be read.
    bool Load(const std::filesystem::path& file);
    bool Parse(const std::string& text, const std::string& sourceName = "input");
    // Delivers every event due by game time `time` (drags are spread over their duration); screen size in
    // pixels. A wait holds everything after it until its widget can be tapped or its timeout runs out.
    void Feed(double time, int screenWidth, int screenHeight, InputSink& sink);
    bool finished() const;
    // Taps, typing and waits that could not be done.
    int failures() const { return failures_; }
    // A wait ran out: the rest of the script is dropped.
    bool timedOut() const { return timedOut_; }
    // Screenshot files asked for since the last call, in script order.
    std::vector<std::string> TakeScreenshots();
    const std::vector<Event>& events() const { return events_; }

private:
    bool ParseLine(const std::string& line, const std::string& where, Event& e, double previousT);
    // Runs a due wait; false while it still holds.
    bool Wait(const Event& e, double time, InputSink& sink);

    std::vector<Event> events_;
    size_t next_ = 0;
    struct ActiveDrag {
        Event e;
        bool started = false;
        bool done = false;
    };
    std::vector<ActiveDrag> drags_;
    std::vector<std::string> screenshots_;
    int failures_ = 0;
    bool timedOut_ = false;
    double waited_ = 0;      // game time spent in finished waits
    double waitBegan_ = -1;  // game time the current wait began, or -1
};

}  // namespace engine
