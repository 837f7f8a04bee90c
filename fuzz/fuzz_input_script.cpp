// Input scripts (JSON Lines of touches and keys): parsing, then feeding every event to a sink.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/backend/InputScript.h"
#include "fuzz/FuzzSupport.h"

namespace {
// Touches a checked position so a NaN or an out-of-range value reaching the sink is seen by UBSan.
class Sink : public engine::InputSink {
public:
    void PointerDown(float x, float y) override { Touch(x, y); }
    void PointerMove(float x, float y) override { Touch(x, y); }
    void PointerUp(float x, float y) override { Touch(x, y); }
    void Key(const std::string& name) override { sum_ += name.size(); }
    bool TapWidget(const std::string& path) override {
        sum_ += path.size();
        return !path.empty();
    }
    size_t sum_ = 0;

private:
    void Touch(float x, float y) { sum_ += (std::isfinite(x) && std::isfinite(y) && x + y > 1.f) ? 1 : 0; }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputScript script;
    script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    Sink sink;
    // Feeds at a fixed step past the last event, with a frame cap so huge times stay bounded.
    double end = 0;
    for (auto& e : script.events())
        if (std::isfinite(e.t + e.duration)) end = std::fmax(end, e.t + e.duration);
    double step = std::fmax(1.0 / 30.0, (end + 1.0) / 600.0);
    for (double t = 0; t <= end + step && !script.finished(); t += step)
        script.Feed(t, 1280, 720, sink);
    script.Feed(1e300, 1280, 720, sink);
    return 0;
}
