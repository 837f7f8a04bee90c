#include "engine/backend/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool ReadPoint(const nlohmann::json& v, float& x, float& y) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return false;
    x = v[0].get<float>();
    y = v[1].get<float>();
    return true;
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
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        std::string where = sourceName + ":" + std::to_string(lineNo);
        if (j.is_discarded() || !j.is_object() || !j.contains("t") || !j["t"].is_number()) {
            Log::Error("Input script " + where + ": not an event object with a time \"t\"");
            continue;
        }
        Event e;
        e.t = j["t"].get<double>();
        bool ok = false;
        if (j.contains("tap")) {
            if (j["tap"].is_string()) {
                e.kind = Event::Kind::TapWidget;
                e.text = j["tap"].get<std::string>();
                ok = true;
            } else {
                e.kind = Event::Kind::Tap;
                ok = ReadPoint(j["tap"], e.x, e.y);
            }
        } else if (j.contains("drag")) {
            auto& d = j["drag"];
            e.kind = Event::Kind::Drag;
            ok = d.is_array() && d.size() == 4 && std::all_of(d.begin(), d.end(), [](auto& v) { return v.is_number(); });
            if (ok) {
                e.x = d[0].get<float>();
                e.y = d[1].get<float>();
                e.x2 = d[2].get<float>();
                e.y2 = d[3].get<float>();
                e.duration = j.value("duration", 0.5);
            }
        } else if (j.contains("down")) {
            e.kind = Event::Kind::Down;
            ok = ReadPoint(j["down"], e.x, e.y);
        } else if (j.contains("move")) {
            e.kind = Event::Kind::Move;
            ok = ReadPoint(j["move"], e.x, e.y);
        } else if (j.contains("up")) {
            e.kind = Event::Kind::Up;
            ok = ReadPoint(j["up"], e.x, e.y);
        } else if (j.contains("key") && j["key"].is_string()) {
            e.kind = Event::Kind::Key;
            e.text = j["key"].get<std::string>();
            ok = true;
        }
        if (!ok) {
            Log::Error("Input script " + where + ": unknown or malformed event");
            continue;
        }
        events_.push_back(std::move(e));
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
    return true;
}

void InputScript::Feed(double time, int w, int h, InputSink& sink) {
    auto px = [&](float fx) { return fx * static_cast<float>(w); };
    auto py = [&](float fy) { return fy * static_cast<float>(h); };
    while (next_ < events_.size() && events_[next_].t <= time + 1e-9) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Event::Kind::Tap:
                sink.PointerDown(px(e.x), py(e.y));
                sink.PointerUp(px(e.x), py(e.y));
                break;
            case Event::Kind::TapWidget:
                if (!sink.TapWidget(e.text)) ++failures_;
                break;
            case Event::Kind::Drag: drags_.push_back({e}); break;
            case Event::Kind::Down: sink.PointerDown(px(e.x), py(e.y)); break;
            case Event::Kind::Move: sink.PointerMove(px(e.x), py(e.y)); break;
            case Event::Kind::Up: sink.PointerUp(px(e.x), py(e.y)); break;
            case Event::Kind::Key: sink.Key(e.text); break;
        }
    }
    for (auto& d : drags_) {
        if (d.done) continue;
        if (!d.started) {
            sink.PointerDown(px(d.e.x), py(d.e.y));
            d.started = true;
            if (d.e.duration > 0) continue;
        }
        double f = d.e.duration > 0 ? std::clamp((time - d.e.t) / d.e.duration, 0.0, 1.0) : 1.0;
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

bool InputScript::finished() const { return next_ >= events_.size() && drags_.empty(); }

}  // namespace engine
