/*
 * Feeds a fixed-step clock known frame times and counts the steps it hands back, covering steady
 * rates, a stall and carried remainders.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/FixedStepClock.h"

namespace {

TEST(FixedStepClock, StepsFollowRealTimeWhateverTheDrawRate) {
    struct Case {
        const char* name;
        double frameSeconds;
        int frames;
        int expectedSteps;
    };
    // One second of real time is 60 steps at 30, 60, 144 or 240 draws a second.
    for (auto c : {Case{"30 Hz", 1.0 / 30, 30, 60}, Case{"60 Hz", 1.0 / 60, 60, 60},
                   Case{"144 Hz", 1.0 / 144, 144, 60}, Case{"240 Hz", 1.0 / 240, 240, 60}}) {
        engine::FixedStepClock clock(1.0 / 60);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i)
            steps += clock.Advance(c.frameSeconds);
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
    }
}

TEST(FixedStepClock, AStallRunsAFewStepsAndForgetsTheRest) {
    engine::FixedStepClock clock(1.0 / 60, 8);
    // Two seconds hold 120 steps of 1/60 s, but the cap gives 8. The next frame gives 1, so no
    // backlog was kept.
    EXPECT_EQ(clock.Advance(2.0), 8);
    EXPECT_EQ(clock.Advance(1.0 / 60), 1);
    EXPECT_EQ(clock.Advance(0), 0);
    EXPECT_EQ(clock.Advance(-1), 0);
}

TEST(FixedStepClock, FractionsCarryToTheNextFrame) {
    engine::FixedStepClock clock(0.1);
    std::vector<int> steps;
    for (double d : {0.05, 0.05, 0.15, 0.04, 0.01, 0.05})
        steps.push_back(clock.Advance(d));
    // The running sums are 0.05, 0.10, 0.15 after a step, 0.09, 0.10 and 0.05, which give these
    // steps and leave half of one.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 0, 1, 0}));
    EXPECT_NEAR(clock.fraction(), 0.5, 1e-6);
}

}  // namespace
