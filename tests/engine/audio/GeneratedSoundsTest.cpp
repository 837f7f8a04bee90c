/*
 * Checks the synthesised sound files on disk: one test compares file names with the list of
 * effects wanted, the other decodes each .wav and measures its format, length, level and total
 * size. Both find their files through one folder helper that depends on an environment variable,
 * so the sounds must have been generated there before the tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tests/support/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

// The clips the build synthesises, read back by the engine's own decoder.
class GeneratedSoundsTest : public testing_support::WorldFixture {
protected:
    // Without MIRAFEN_BINARY_DIR the path is relative to the working directory, so the result then
    // depends on where the tests are started.
    fs::path Folder(const char* sub) {
        const char* bin = std::getenv("MIRAFEN_BINARY_DIR");
        return fs::path(bin ? bin : ".") / "generated/Resources/Sounds" / sub;
    }
    // Stems only, so "Jump.wav" is found as "Jump". The iterator throws when the directory does
    // not exist, so callers check that first.
    std::set<std::string> Names(const fs::path& dir) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".wav") out.insert(e.path().stem().string());
        return out;
    }
};

TEST_F(GeneratedSoundsTest, EveryEffectTheGamePlaysExists) {
    ASSERT_TRUE(fs::is_directory(Folder("Effects"))) << Folder("Effects");
    auto names = Names(Folder("Effects"));
    std::vector<std::string> wanted = {"Select25",        "BattleIntro", "SlidingDoor",
                                       "BreakWood",       "PickUp",      "Egglosion",
                                       "NewMonster",      "Training",    "Jump",
                                       "LevelUp",         "Chew",        "Heal",
                                       "SuperAttack",     "BloodyPunch", "Disappear",
                                       "ChargeAttack",    "BigAttack",   "Slap",
                                       "Encounter",       "Egg",         "EvolutionMoment",
                                       "EvolutionSuccess"};
    for (int i = 1; i <= 3; ++i)
        wanted.push_back("Punch" + std::to_string(i));
    // Species 0 to 58: the three legendary species are the last, 56 to 58.
    for (int i = 0; i <= 58; ++i)
        wanted.push_back("Monster" + std::to_string(i));
    // Six grounds with four variants each add 24 names, Footstep_Concrete1 to Footstep_Stone4.
    for (const char* ground : {"Concrete", "Wood", "Grass", "Sand", "Snow", "Stone"})
        for (int i = 1; i <= 4; ++i)
            wanted.push_back(std::string("Footstep_") + ground + std::to_string(i));
    // Only missing names fail; a file that is not in the list goes unreported.
    for (const auto& w : wanted)
        EXPECT_TRUE(names.count(w)) << w;
}

TEST_F(GeneratedSoundsTest, ClipsDecodeShortMonoAndAudible) {
    uintmax_t bytes = 0;
    int effects = 0, musics = 0;
    for (const char* sub : {"Effects", "Musics"}) {
        bool music = std::string(sub) == "Musics";
        for (const auto& e : fs::directory_iterator(Folder(sub))) {
            if (e.path().extension() != ".wav") continue;
            bytes += e.file_size();
            auto clip = engine::AudioClip::LoadFromFile(e.path());
            // This one must stop the test, because the next lines dereference the clip.
            ASSERT_NE(clip, nullptr) << e.path();
            EXPECT_EQ(clip->channels(), 1) << e.path();
            EXPECT_EQ(clip->frequency(), 22050) << e.path();
            if (music) {
                ++musics;
                EXPECT_GE(clip->length(), 8.f) << e.path();
                EXPECT_LE(clip->length(), 16.f) << e.path();
            } else {
                ++effects;
                EXPECT_LT(clip->length(), 1.f) << e.path();
            }
            int peak = 0, clipped = 0;
            for (int16_t v : clip->data()) {
                // Widened to int first, so a sample of -32768 becomes 32768 and is counted as
                // clipped below.
                peak = std::max(peak, std::abs(static_cast<int>(v)));
                if (std::abs(static_cast<int>(v)) >= 32767) ++clipped;
            }
            EXPECT_GT(peak, 8000) << e.path() << " is nearly silent";
            EXPECT_EQ(clipped, 0) << e.path() << " clips";
            // A clip that ends away from zero clicks when it stops.
            if (!music) {
                EXPECT_LT(std::abs(static_cast<int>(clip->data().back())), 200) << e.path();
            }
        }
    }
    // Empty folders would run the loop without checking anything, so some files of both kinds must
    // have been seen.
    EXPECT_GT(effects, 0);
    EXPECT_GT(musics, 0);
    EXPECT_LT(bytes, 3'000'000u);
}

}  // namespace
