/*
 * Checks haptic requests and the touch keyboard by reading back the state they keep, with no
 * device involved. Accepted haptic requests go into a list that belongs to the current world, each
 * with its frame, while refused ones only reach the log. Opening or finishing a keyboard changes
 * which one is current.
 */
#include <cmath>
#include <string>

#include "engine/platform/Haptics.h"
#include "engine/platform/TouchScreenKeyboard.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Haptics;
using engine::TouchScreenKeyboard;

class DeviceTest : public testing_support::WorldFixture {};

TEST_F(DeviceTest, HapticsRecordsAcceptedRequestsOfThisWorld) {
    for (int p = 0; p < Haptics::kPresetCount; ++p)
        Haptics::PlayPreset(p);
    Step();
    Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
    Haptics::PlayConstant(0.5f, 120.f, 0.25f);
    Haptics::PlayConstant(3.f, 0.f, 0.1f);
    // The valid presets are 0 to 8, so these two lie just outside either end.
    for (int bad : {-1, 9})
        Haptics::PlayPreset(bad);
    // A NaN amplitude or a negative duration is refused outright, unlike the amplitude of 3 above,
    // which is accepted and clamped to 1.
    Haptics::PlayConstant(NAN, 1.f, 1.f);
    Haptics::PlayConstant(0.5f, 1.f, -1.f);

    const auto& r = Haptics::requests();
    // Nine presets at 0 to 8, the heavy impact at 9 and two constants at 10 and 11; the four bad
    // calls add nothing.
    ASSERT_EQ(r.size(), 12u);
    for (int p = 0; p < Haptics::kPresetCount; ++p)
        EXPECT_EQ(r[p].preset, p);
    EXPECT_EQ(r[0].frame, 0);
    EXPECT_EQ(r[9].preset, 6);
    EXPECT_EQ(r[9].frame, 1);
    EXPECT_EQ(r[10].preset, Haptics::kConstant);
    EXPECT_EQ(r[10].amplitude, 0.5f);
    EXPECT_EQ(r[10].frequency, 120.f);
    EXPECT_EQ(r[10].duration, 0.25f);
    EXPECT_EQ(r[11].amplitude, 1.f) << "amplitude is clamped";
    EXPECT_EQ(log().Count("Haptics: no preset"), 2);
    EXPECT_EQ(log().Count("Haptics: refused"), 2);

    RecreateWorld();
    EXPECT_TRUE(Haptics::requests().empty());
}

TEST_F(DeviceTest, KeyboardKeepsItsStateHeadless) {
    TouchScreenKeyboard::Options options;
    options.type = TouchScreenKeyboard::Type::Email;
    options.characterLimit = 5;
    auto first = TouchScreenKeyboard::Open("abc", options);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->active());
    EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::Visible);
    EXPECT_EQ(TouchScreenKeyboard::current(), first);

    first->SetText("h\xc3\xa9llo world");  // the limit counts characters, not bytes
    // The kept text is five characters but six bytes, because the accented letter takes two.
    EXPECT_EQ(first->text(), "h\xc3\xa9llo");

    auto second = TouchScreenKeyboard::Open("");
    EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
    EXPECT_EQ(TouchScreenKeyboard::current(), second);
    // Visible is not an end state, so finishing with it leaves the keyboard open.
    second->Finish(TouchScreenKeyboard::Status::Visible);
    EXPECT_TRUE(second->active());
    second->Finish(TouchScreenKeyboard::Status::Done);
    EXPECT_FALSE(second->active());
    EXPECT_EQ(second->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(TouchScreenKeyboard::current(), nullptr);
}

}  // namespace
