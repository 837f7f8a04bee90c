/*
 * Parses a JSON Lines script into time-sorted events and plays them into an input sink as game
 * time advances. Parsing checks each line in full before keeping its event, so playback needs no
 * further validation. Feed is meant to be called repeatedly with rising time: it delivers what is
 * due, then advances the running drags. Waits stop both, and the time they took is subtracted
 * afterwards, so later events keep their spacing.
 */
#include "engine/backend/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {
using Json = nlohmann::json;
using Kind = InputScript::Event::Kind;

// One row per event member a line may hold. The row gives both the kind to parse and the wording
// of the error when the value has the wrong shape.
struct Action {
    const char* member;
    Kind kind;
    const char* shape;  // what the member must hold, for the log line
};
constexpr std::array kActions{
    Action{"tap", Kind::Tap, "[x, y] or a widget path"},
    Action{"drag", Kind::Drag, "[x1, y1, x2, y2]"},
    Action{"down", Kind::Down, "[x, y]"},
    Action{"move", Kind::Move, "[x, y]"},
    Action{"up", Kind::Up, "[x, y]"},
    Action{"key", Kind::Key, "a key name"},
    Action{"text", Kind::Text, "a string"},
    Action{"screenshot", Kind::Screenshot, "a file name"},
    Action{"wait", Kind::Wait, "a widget path"},
};

bool Finite(const Json& v) {
    // The type test must come first, because get<double>() throws on a value such as a string.
    return v.is_number() && std::isfinite(v.get<double>());
}

// Fills `out` from an array of exactly `n` finite numbers.
bool ReadNumbers(const Json& v, size_t n, float* out) {
    // On failure `out` may already hold some of the numbers, so callers use it only when this
    // returns true.
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!Finite(v[i])) return false;
        double d = v[i].get<double>();
        if (std::fabs(d) > 1e6) return false;  // a fraction of the screen, give or take
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool NonEmptyString(const Json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty();
}
}  // namespace

bool InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Input script '" + file.string() + "' cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string());
}

bool InputScript::Parse(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Time of the last accepted line. A skipped line leaves it alone, so a wait without "t"
    // follows the last line that was kept.
    double previousT = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Event e;
        if (!ParseLine(line, sourceName + ":" + std::to_string(lineNo), e, previousT)) continue;
        previousT = e.t;
        events_.push_back(std::move(e));
    }
    // Stability matters: events with equal times keep their file order. A tap at 2, a wait without
    // "t" (which also gets 2) and another tap at 2 must play in that order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    return true;
}

bool InputScript::ParseLine(const std::string& line, const std::string& where, Event& e, double previousT) {
    auto bad = [&](const std::string& why) {
        Log::Error("Input script " + where + ": " + why + "; line skipped");
        return false;
    };
    // With exceptions turned off, broken JSON comes back as a discarded value, so one bad line
    // costs only itself.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");

    const Action* action = nullptr;
    for (auto& item : j.items()) {
        const std::string& name = item.key();
        if (name == "t" || name == "duration" || name == "timeout") continue;
        auto it =
            std::find_if(kActions.begin(), kActions.end(), [&](const Action& a) { return name == a.member; });
        if (it == kActions.end()) return bad("unknown member \"" + name + "\"");
        // A line holds exactly one event; a second event member is refused rather than picked by
        // key order.
        if (action) return bad("both \"" + std::string(action->member) + "\" and \"" + name + "\"");
        action = &*it;
    }
    if (!action) return bad("no event (tap, drag, down, move, up, key, text, screenshot or wait)");
    e.kind = action->kind;

    if (j.contains("t")) {
        if (!Finite(j["t"])) return bad("\"t\" must be a number of seconds");
        e.t = j["t"].get<double>();
    } else if (e.kind == Kind::Wait) {
        e.t = previousT;  // a wait follows the line before it
    } else {
        return bad("no time \"t\"");
    }
    if (j.contains("duration") && e.kind != Kind::Drag) return bad("\"duration\" belongs to a drag");
    if (j.contains("timeout") && e.kind != Kind::Wait) return bad("\"timeout\" belongs to a wait");

    const Json& v = j[action->member];
    bool ok = false;
    float p[4] = {0, 0, 0, 0};
    switch (e.kind) {
        case Kind::Tap:
            if (NonEmptyString(v)) {
                // A string turns the tap into its own kind, which is why the table has no row for
                // TapWidget.
                e.kind = Kind::TapWidget;
                e.text = v.get<std::string>();
                ok = true;
            } else if ((ok = ReadNumbers(v, 2, p))) {
                e.x = p[0];
                e.y = p[1];
            }
            break;
        case Kind::Drag:
            if ((ok = ReadNumbers(v, 4, p))) {
                e.x = p[0];
                e.y = p[1];
                e.x2 = p[2];
                e.y2 = p[3];
            }
            e.duration = kDefaultDragSeconds;
            if (ok && j.contains("duration")) {
                const Json& d = j["duration"];
                // Zero is allowed and makes the drag press, move and release within one Feed. A
                // wait's timeout, by contrast, must be above 0.
                if (!Finite(d) || d.get<double>() < 0)
                    return bad("\"duration\" must be a number of seconds, 0 or more");
                e.duration = d.get<double>();
            }
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if ((ok = ReadNumbers(v, 2, p))) {
                e.x = p[0];
                e.y = p[1];
            }
            break;
        case Kind::Text:
            if ((ok = v.is_string())) e.text = v.get<std::string>();
            break;
        case Kind::Key:
        case Kind::Screenshot:
            if ((ok = NonEmptyString(v))) e.text = v.get<std::string>();
            break;
        case Kind::Wait:
            if ((ok = NonEmptyString(v))) e.text = v.get<std::string>();
            e.duration = kDefaultWaitSeconds;
            if (ok && j.contains("timeout")) {
                const Json& d = j["timeout"];
                if (!Finite(d) || d.get<double>() <= 0)
                    return bad("\"timeout\" must be a number of seconds above 0");
                e.duration = d.get<double>();
            }
            break;
        case Kind::TapWidget:
            break;
    }
    if (!ok) return bad("\"" + std::string(action->member) + "\" must be " + action->shape);
    return true;
}

// Measures in game time from the first Feed that reaches the wait. If it begins at 2 and the
// widget is ready at 5, waited_ grows by 3, so an event written at 4 plays at game time 7.
bool InputScript::Wait(const Event& e, double time, InputSink& sink) {
    if (waitBegan_ < 0) waitBegan_ = time;
    std::string why;
    if (sink.WidgetReady(e.text, &why)) {
        waited_ += time - waitBegan_;
        waitBegan_ = -1;
        return true;
    }
    // The small margin keeps rounding in the time sums from delaying the timeout by a frame.
    if (time - waitBegan_ + 1e-9 < e.duration) return false;
    Log::Error("Input script: gave up waiting for '" + e.text + "' after " + FormatNumber(e.duration) +
               " s (" + why + ")");
    ++failures_;
    timedOut_ = true;
    waitBegan_ = -1;
    // Skipping to the end and clearing the drags makes finished() true. events_ itself stays,
    // since `e` refers into it.
    next_ = events_.size();
    drags_.clear();
    return false;
}

void InputScript::Feed(double time, int w, int h, InputSink& sink) {
    if (timedOut_) return;
    auto px = [&](float fx) { return fx * static_cast<float>(w); };
    auto py = [&](float fy) { return fy * static_cast<float>(h); };
    // waited_ is read afresh on each turn, so once a wait ends, the events behind it are tested
    // against the reduced script time in this same call.
    while (next_ < events_.size() && events_[next_].t <= time - waited_ + 1e-9) {
        const Event& e = events_[next_];
        // Returning here also skips the drags below, so a running drag freezes and later resumes
        // where it stopped. next_ has not moved yet, so the next Feed tries the same wait again.
        if (e.kind == Event::Kind::Wait && !Wait(e, time, sink)) return;
        ++next_;
        switch (e.kind) {
            case Event::Kind::Tap:
                sink.PointerDown(px(e.x), py(e.y));
                sink.PointerUp(px(e.x), py(e.y));
                break;
            case Event::Kind::TapWidget:
                if (!sink.TapWidget(e.text)) ++failures_;
                break;
            case Event::Kind::Drag:
                // The event is copied into the list, and the loop below presses it in this same
                // call.
                drags_.push_back({e});
                break;
            case Event::Kind::Down:
                sink.PointerDown(px(e.x), py(e.y));
                break;
            case Event::Kind::Move:
                sink.PointerMove(px(e.x), py(e.y));
                break;
            case Event::Kind::Up:
                sink.PointerUp(px(e.x), py(e.y));
                break;
            case Event::Kind::Key:
                sink.Key(e.text);
                break;
            case Event::Kind::Text:
                if (!sink.Text(e.text)) ++failures_;
                break;
            case Event::Kind::Screenshot:
                screenshots_.push_back(e.text);
                break;
            case Event::Kind::Wait:
                break;
        }
    }
    double scriptTime = time - waited_;
    for (auto& d : drags_) {
        if (d.done) continue;
        if (!d.started) {
            sink.PointerDown(px(d.e.x), py(d.e.y));
            d.started = true;
            // A timed drag only presses on its first Feed; its moves come from later calls.
            if (d.e.duration > 0) continue;
        }
        // A drag at 1 lasting 0.5 is at 0.4 of its way at script time 1.2, so x from 0.2 to 0.7
        // gives 0.4. The clamp stops a late frame from overshooting, and a zero duration avoids
        // the division.
        double f = d.e.duration > 0 ? std::clamp((scriptTime - d.e.t) / d.e.duration, 0.0, 1.0) : 1.0;
        float x = d.e.x + (d.e.x2 - d.e.x) * static_cast<float>(f);
        float y = d.e.y + (d.e.y2 - d.e.y) * static_cast<float>(f);
        sink.PointerMove(px(x), py(y));
        if (f >= 1.0) {
            sink.PointerUp(px(x), py(y));
            d.done = true;
        }
    }
    drags_.erase(std::remove_if(drags_.begin(), drags_.end(), [](auto& d) { return d.done; }), drags_.end());
}

bool InputScript::finished() const {
    // The last event may be a drag that is still moving, so running out of events is not enough.
    return next_ >= events_.size() && drags_.empty();
}

std::vector<std::string> InputScript::TakeScreenshots() {
    std::vector<std::string> out;
    // The swap hands over the names and leaves the member empty, so each is reported once.
    out.swap(screenshots_);
    return out;
}

}  // namespace engine
