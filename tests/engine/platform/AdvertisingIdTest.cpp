/*
 * Drives advertising id requests through a stepped world and checks when answers arrive, which id
 * they carry and what decides the tracking flag. Ask() queues a request whose callback appends an
 * Answer stamped with the world's frame, and a later Step() delivers it. The answers sit in the
 * fixture rather than the world, so a test can compare ids from before and after RecreateWorld().
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdvertisingId.h"
#include "engine/platform/Application.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::AdvertisingId;

struct Answer {
    std::string id;
    bool tracking;
    std::string error;
    int64_t frame;
};

class AdvertisingIdTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetDataPath(tempDir().string());
        // Unset the variable so that a value from the caller's shell cannot decide the flag; the
        // first test expects tracking to be on by default.
        env.Set("MIRAFEN_AD_TRACKING", std::nullopt);
    }
    void TearDown() override {
        AdvertisingId::SetTrackingEnabled(std::nullopt);
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }
    void Ask() {
        AdvertisingId::Request([this](std::string id, bool tracking, std::string error) {
            answers.push_back({std::move(id), tracking, std::move(error), world().timeState().frame});
        });
    }
    // Version 4, RFC 4122 variant, lower case, 8-4-4-4-12.
    static bool IsUuid(const std::string& s) {
        // The length check must come first, since it keeps the reads of s[14] and s[19] in range.
        if (s.size() != 36 || s[14] != '4' || std::string("89ab").find(s[19]) == std::string::npos)
            return false;
        for (size_t i = 0; i < s.size(); ++i) {
            bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash != (s[i] == '-')) return false;
            if (!dash && std::string("0123456789abcdef").find(s[i]) == std::string::npos) return false;
        }
        return true;
    }

    ScopedEnv env;
    std::vector<Answer> answers;
};

TEST_F(AdvertisingIdTest, AnswerComesOnALaterFrame) {
    Ask();
    EXPECT_TRUE(answers.empty());
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(IsUuid(answers[0].id)) << answers[0].id;
    EXPECT_TRUE(answers[0].tracking);
    EXPECT_EQ(answers[0].error, "");

    // Asking from inside an answer is answered on the frame after, not the same one.
    AdvertisingId::Request([this](std::string, bool, std::string) { Ask(); });
    // This step runs the outer callback, which only queues Ask(). With the first answer on frame
    // F, the outer one comes on F+1 and the inner one on F+2.
    Step();
    EXPECT_EQ(answers.size(), 1u);
    Step();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].frame, answers[0].frame + 2);
    EXPECT_EQ(answers[1].id, answers[0].id);
}

TEST_F(AdvertisingIdTest, IdIsKeptAcrossWorldsAndPendingAsksEndWithTheirWorld) {
    Ask();
    Step();
    Ask();
    RecreateWorld();
    // One step is enough for a live request, so three leave room for a leftover one to show up.
    Step(3);
    ASSERT_EQ(answers.size(), 1u) << "the second world never answers the first world's request";
    Ask();
    Step();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].id, answers[0].id);
}

TEST_F(AdvertisingIdTest, TrackingFlagFromSettingThenEnvironment) {
    struct Case {
        std::optional<bool> setting;
        std::optional<std::string> env;
        bool tracking;
    };
    // The setting beats the variable in both directions, and "maybe" counts as unset, so tracking
    // stays on.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {std::nullopt, "0", false},
        {std::nullopt, "1", true},
        {false, "1", false},
        {true, "0", true},
        {std::nullopt, "maybe", true},
    };
    for (const Case& c : cases) {
        answers.clear();
        AdvertisingId::SetTrackingEnabled(c.setting);
        env.Set("MIRAFEN_AD_TRACKING", c.env);
        Ask();
        Step();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].tracking, c.tracking) << c.env.value_or("-");
        if (c.tracking)
            EXPECT_TRUE(IsUuid(answers[0].id));
        else
            EXPECT_EQ(answers[0].id, AdvertisingId::kLimitedId);
    }
    // The log is not cleared between cases, so the complaint about "maybe" can still be found
    // here.
    EXPECT_TRUE(log().Contains("MIRAFEN_AD_TRACKING must be 0 or 1")) << log().Dump();
}

// The first request of a world may come from a frame phase itself (a UI callback during input).
TEST_F(AdvertisingIdTest, FirstRequestFromInsideAPhase) {
    int asked = 0;
    world().AddPhase(engine::Phase::Input, [this, &asked] {
        if (asked == 0) Ask();
        ++asked;
    });
    Step(3);
    // The phase ran in all three frames but asked only in the first, hence a single answer.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
