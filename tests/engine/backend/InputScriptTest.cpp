/*
 * Parses small scripts and feeds them hand-picked times, comparing the calls that reach a
 * recording sink. No widgets are involved: the recorder decides whether a tap succeeds and whether
 * a waited-for widget is ready, so timing, ordering, waits and error reports are tested on their
 * own. Times passed to Feed are game time, which runs ahead of script time once a wait has held
 * the script back.
 */
#include "engine/backend/InputScript.h"
#include "tests/support/WorldFixture.h"

namespace {

// Writes each delivered event as one line of text, so a whole sequence can be compared at once.
// Readiness checks are not recorded.
struct Recorder : engine::InputSink {
    std::vector<std::string> calls;
    void PointerDown(float x, float y) override { Add("down", x, y); }
    void PointerMove(float x, float y) override { Add("move", x, y); }
    void PointerUp(float x, float y) override { Add("up", x, y); }
    void Key(const std::string& k) override { calls.push_back("key " + k); }
    // Any path succeeds except "Missing", which lets a test produce a failed tap.
    bool TapWidget(const std::string& p) override {
        calls.push_back("widget " + p);
        return p != "Missing";
    }
    bool Text(const std::string& t) override {
        calls.push_back("text " + t);
        return true;
    }
    // The reason is written only when the caller passed somewhere to put it.
    bool WidgetReady(const std::string& p, std::string* why) override {
        if (!ready && why) *why = "it is hidden";
        return ready;
    }
    bool ready = false;
    void Add(const char* what, float x, float y) {
        // The cast drops fractions, so positions compare as whole pixels.
        calls.push_back(std::string(what) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
};

using InputScriptTests = testing_support::WorldFixture;

TEST_F(InputScriptTests, EventsArriveAtTheirTimeInScreenPixels) {
    engine::InputScript s;
    // The key is second in the text but due first, so the feed at 0.0 must deliver it ahead of the
    // tap.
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
    // The tap lands at 0.5 * 100 = 50 and 0.25 * 200 = 50, with down and up in the same feed.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"key Escape", "down 50,50", "up 50,50",
                                                 "widget Canvas/Menu/bPlay", "widget Missing"}));
    // The refused tap counts as a failure but does not stop the script.
    EXPECT_EQ(s.failures(), 1);
    EXPECT_TRUE(s.finished());
}

TEST_F(InputScriptTests, DragIsSpreadOverItsDuration) {
    engine::InputScript s;
    s.Parse(R"({"t": 1.0, "drag": [0.0, 0.5, 1.0, 0.5], "duration": 1.0})");
    Recorder r;
    // Quarter seconds are exact in binary, so the feeds fall on 1.0, 1.25, 1.5, 1.75 and 2.0. The
    // last one sends both the final move and the release.
    for (double t = 1.0; t <= 2.01; t += 0.25)
        s.Feed(t, 100, 100, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 0,50", "move 25,50", "move 50,50", "move 75,50",
                                                 "move 100,50", "up 100,50"}));
}

TEST_F(InputScriptTests, MalformedLinesAreLoggedAndSkipped) {
    engine::InputScript s;
    // The first line has one coordinate, the second is not JSON and the third has no time. Only
    // the fourth, the "up", is kept.
    s.Parse("{\"t\": 1, \"tap\": [0.1]}\nnot json\n{\"tap\": [0.1, 0.2]}\n{\"t\": 2, \"up\": [0.1, 0.2]}\n",
            "demo");
    EXPECT_EQ(s.events().size(), 1u);
    EXPECT_TRUE(log().Contains("demo:1")) << log().Dump();
    EXPECT_TRUE(log().Contains("demo:2"));
    EXPECT_TRUE(log().Contains("demo:3"));
}

TEST_F(InputScriptTests, EveryMemberIsCheckedAndABadLineIsOneLogLine) {
    // Each line is wrong in one member; none may stop the script, and each is named by its number.
    const char* bad[] = {
        R"({"t":0,"drag":[0,0,1,1],"duration":"x"})",
        R"({"t":0,"drag":[0,0,1,1],"duration":-1})",
        R"({"t":0,"drag":[0,0,1]})",
        R"({"t":"1","tap":[0.1,0.2]})",
        R"({"t":1,"tap":[0.1,"y"]})",
        R"({"t":1,"tap":[0.1,0.2,0.3]})",
        R"({"t":1,"tap":[1e300,0.2]})",
        R"({"t":1,"tap":""})",
        R"({"t":1,"tap":[0.1,0.2],"key":"Escape"})",
        R"({"t":1,"tap":[0.1,0.2],"duraton":1})",
        R"({"t":1,"tap":[0.1,0.2],"timeout":1})",
        R"({"t":1,"key":5})",
        R"({"t":1,"key":""})",
        R"({"t":1,"text":["a"]})",
        R"({"t":1,"screenshot":""})",
        R"({"t":1,"wait":3})",
        R"({"wait":"Canvas/bPlay","timeout":0})",
        R"({"wait":"Canvas/bPlay","timeout":"30"})",
        R"({"t":1})",
        R"([1,2])",
        R"({"t":1,"down":null})",
    };
    std::string text;
    for (const char* line : bad)
        text += std::string(line) + "\n";
    // A valid last line shows that parsing went on past all the bad ones. A duration of 0 is
    // accepted, though -1 above is not.
    text += R"({"t":2,"drag":[0,0,1,1],"duration":0})";
    engine::InputScript s;
    s.Parse(text, "bad");
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].kind, engine::InputScript::Event::Kind::Drag);
    // The colon after the number keeps "bad:1:" from also matching "bad:10:".
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_EQ(log().Count("bad:" + std::to_string(i + 1) + ":"), 1) << bad[i] << "\n" << log().Dump();
    // The total equals the number of bad lines, so the valid line logged nothing.
    EXPECT_EQ(log().Count("bad:"), static_cast<int>(std::size(bad)));
}

TEST_F(InputScriptTests, TextKeysAndScreenshotsArriveInScriptOrder) {
    engine::InputScript s;
    s.Parse(R"({"t": 3.2, "text": "abc"}
{"t": 3.5, "key": "Return"}
{"t": 3.5, "screenshot": "after.png"}
{"t": 1.0, "screenshot": "before.png"}
)");
    Recorder r;
    s.Feed(1.0, 100, 100, r);
    EXPECT_EQ(s.TakeScreenshots(), std::vector<std::string>{"before.png"});
    // Taking the names also clears them, so a second call finds none.
    EXPECT_TRUE(s.TakeScreenshots().empty());
    s.Feed(3.4, 100, 100, r);
    EXPECT_EQ(r.calls, std::vector<std::string>{"text abc"});
    // The key and the screenshot share the time 3.5, so one feed handles both.
    s.Feed(3.5, 100, 100, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"text abc", "key Return"}));
    EXPECT_EQ(s.TakeScreenshots(), std::vector<std::string>{"after.png"});
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.failures(), 0);
}

TEST_F(InputScriptTests, AWaitStopsScriptTimeUntilItsWidgetIsReady) {
    engine::InputScript s;
    s.Parse(R"({"t": 1.0, "tap": "Canvas/bPlay"}
{"wait": "*/MenuFight/bAttack", "timeout": 30}
{"t": 1.0, "tap": "*/MenuFight/bAttack"}
{"t": 2.0, "drag": [0, 0, 1, 0], "duration": 1.0}
)");
    Recorder r;
    // This feed runs the tap and also reaches the wait, which holds back the second tap although
    // its time, 1.0, has come.
    s.Feed(1.0, 100, 100, r);
    EXPECT_EQ(r.calls, std::vector<std::string>{"widget Canvas/bPlay"});
    // Ten seconds of game time pass with the widget hidden: nothing after the wait runs.
    for (double t = 1.5; t <= 11.0; t += 0.5)
        s.Feed(t, 100, 100, r);
    EXPECT_EQ(r.calls.size(), 1u);
    r.ready = true;
    // Script time is still 1.0 when the wait ends, so the tap due at 1.0 runs in this same feed.
    s.Feed(11.0, 100, 100, r);
    EXPECT_EQ(r.calls.back(), "widget */MenuFight/bAttack");
    // The drag one second of script time after the wait starts one second of game time after it ended,
    // and keeps its own length.
    s.Feed(11.9, 100, 100, r);
    EXPECT_EQ(r.calls.size(), 2u);
    // Script time 2.0 is now game time 12.0. Half of the one-second drag is done at 12.5, giving x
    // 50, and it ends at 13.0.
    s.Feed(12.0, 100, 100, r);
    s.Feed(12.5, 100, 100, r);
    s.Feed(13.0, 100, 100, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"widget Canvas/bPlay", "widget */MenuFight/bAttack",
                                                 "down 0,0", "move 50,0", "move 100,0", "up 100,0"}));
    EXPECT_FALSE(s.timedOut());
    EXPECT_EQ(s.failures(), 0);
}

TEST_F(InputScriptTests, AWaitThatRunsOutFailsTheRunAndDropsTheRest) {
    engine::InputScript s;
    s.Parse(R"({"t": 0.5, "wait": "*/MenuFight/bAttack", "timeout": 2}
{"t": 0.5, "tap": "*/MenuFight/bAttack"}
)",
            "fight");
    Recorder r;
    // The wait starts at 0.5 and lasts 2 seconds, so it runs out at 2.5. The loop stops short of
    // that, clear of rounding in the repeated 0.1.
    for (double t = 0; t < 2.45; t += 0.1)
        s.Feed(t, 100, 100, r);
    EXPECT_FALSE(s.timedOut());
    s.Feed(2.5, 100, 100, r);
    EXPECT_TRUE(s.timedOut());
    // Finished although the tap never ran, because the timeout discards what was left.
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.failures(), 1);
    EXPECT_TRUE(log().Contains("'*/MenuFight/bAttack'")) << log().Dump();
    EXPECT_TRUE(log().Contains("it is hidden"));
    // A widget that becomes ready too late must not revive the script.
    r.ready = true;
    s.Feed(3.0, 100, 100, r);
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
