/*
 * Spawns the "Audio" fixture and checks through the components' own getters that the values given
 * in content reached an AudioSource on the root and an AudioListener on the child "Ears". The log
 * is checked last, so a warning raised while loading or reading also fails the test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Enum.h"
#include "tests/engine/content_types/TypesFixture.h"

namespace typestest {
namespace {

using namespace engine;

using AudioTypesTest = TypesFixture;

TEST_F(AudioTypesTest, FieldsArriveOnTheComponents) {
    GameObject* speaker = Spawn("Audio");
    ASSERT_TRUE(speaker);
    auto& source = On<AudioSource>(*speaker, "");
    // The result is not used; this lookup is the test's one check on the listener.
    On<AudioListener>(*speaker, "Ears");
    const auto& keys = source.customRolloffCurve().keys;
    ExpectAll({
        {"AudioSource.clip", source.clip() ? source.clip()->path : "<none>", "Sounds/Beep"},
        {"AudioSource.clip length", source.clip() ? source.clip()->length() : 0.f, 0.1},
        {"AudioSource.volume", source.volume(), 0.5},
        {"AudioSource.pitch", source.pitch(), 1.25},
        {"AudioSource.loop", source.loop(), true},
        {"AudioSource.playOnAwake", source.playOnAwake(), false},
        {"AudioSource.mute", source.mute(), true},
        {"AudioSource.spatialBlend", source.spatialBlend(), 1},
        {"AudioSource.distances", {source.minDistance(), source.maxDistance()}, {2, 40}},
        {"AudioSource.rolloffMode", EnumName(source.rolloffMode()), "Custom"},
        {"AudioSource.customRolloffCurve", keys.size(), 3},
        {"AudioSource.customRolloffCurve at 0.25", source.customRolloffCurve().Evaluate(0.25f), 0.6},
        {"AudioSource.isPlaying", source.isPlaying(), false},
    });
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
}

}  // namespace
}  // namespace typestest
