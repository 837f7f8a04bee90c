#include "engine/backend/InputScript.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Recorder : engine::InputSink {
    std::vector<std::string> calls;
    void PointerDown(float x, float y) override { Add("down", x, y); }
    void PointerMove(float x, float y) override { Add("move", x, y); }
    void PointerUp(float x, float y) override { Add("up", x, y); }
    void Key(const std::string& k) override { calls.push_back("key " + k); }
    bool TapWidget(const std::string& p) override {
        calls.push_back("widget " + p);
        return p != "Missing";
    }
    void Add(const char* what, float x, float y) {
        calls.push_back(std::string(what) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
};

using InputScriptTests = testing_support::WorldFixture;

TEST_F(InputScriptTests, EventsArriveAtTheirTimeInScreenPixels) {
    engine::InputScript s;
    s.Parse(R"({"t": 0.5, "tap": [0.5, 0.25]}
{"t": 0.0, "key": "Escape"}
{"t": 1.0, "tap": "Canvas/Menu/bPlay"}
{"t": 1.0, "tap": "Missing"}
)");
    Recorder r;
    s.Feed(0.0, 100, 200, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key Escape"}));
    s.Feed(0.49, 100, 200, r);
    EXPECT_EQ(r.calls.size(), 1u);
    s.Feed(0.5, 100, 200, r);
    s.Feed(1.0, 100, 200, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key Escape", "down 50,50", "up 50,50", "widget Canvas/Menu/bPlay",
                                                 "widget Missing"}));
    EXPECT_EQ(s.failures(), 1);
    EXPECT_TRUE(s.finished());
}

TEST_F(InputScriptTests, DragIsSpreadOverItsDuration) {
    engine::InputScript s;
    s.Parse(R"({"t": 1.0, "drag": [0.0, 0.5, 1.0, 0.5], "duration": 1.0})");
    Recorder r;
    for (double t = 1.0; t <= 2.01; t += 0.25) s.Feed(t, 100, 100, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 0,50", "move 25,50", "move 50,50", "move 75,50",
                                                 "move 100,50", "up 100,50"}));
}

TEST_F(InputScriptTests, MalformedLinesAreLoggedAndSkipped) {
    engine::InputScript s;
    s.Parse("{\"t\": 1, \"tap\": [0.1]}\nnot json\n{\"tap\": [0.1, 0.2]}\n{\"t\": 2, \"up\": [0.1, 0.2]}\n", "demo");
    EXPECT_EQ(s.events().size(), 1u);
    EXPECT_TRUE(log().Contains("demo:1")) << log().Dump();
    EXPECT_TRUE(log().Contains("demo:2"));
    EXPECT_TRUE(log().Contains("demo:3"));
}

}  // namespace
