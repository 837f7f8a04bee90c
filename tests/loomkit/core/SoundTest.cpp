/*
 * Exercises SoundManager inside a booted hub: pooled one-shot and looping effects, then the single
 * music source. An effect's pool key is its name followed by an optional extra key, and that
 * joined key selects both the AudioSource to reuse and the interval during which another play is
 * refused. Whether a sound starts also depends on the configuration, the saved switch and the
 * saved volume. Tests step frames between plays because intervals count game time, and they read
 * the manager's log lines to tell one refusal from another.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/SoundManager.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;
using Mirafen::Loomkit::SoundManager;

class Sound : public loomkit_test::LoomkitFixture {
protected:
    // Fills the sound pointer, which belongs to the current world, so it must run again after each
    // RecreateWorld. The ASSERT macros need a function returning void, hence the result is left in
    // a member.
    void Boot() {
        BootHub();
        ASSERT_TRUE(hub());
        Step();
        sound = hub()->soundManager();
        ASSERT_TRUE(sound);
        ASSERT_TRUE(sound->GetEffectAudioClip("Select25")) << "generated effects are missing";
    }

    SoundManager* sound = nullptr;
};

TEST_F(Sound, EachPoolKeyRefusesPlaysUntilItsIntervalOfGameTimeHasPassed) {
    struct Case {
        float delta;
        const char* secondKey;
        int framesBetween;
        float timeScale;
        bool secondPlays;
    };
    // One frame is too short for 0.03 s and two are enough. At scale 0.15, two frames count as 0.3
    // of a frame and are refused, while 13 count as 1.95 and pass. At scale 0 even 120 frames add
    // nothing. Another key, or a delta of 0, lets the second play through in the same frame.
    for (auto c : {Case{0.03f, "", 0, 1, false}, Case{0.03f, "", 1, 1, false}, Case{0.03f, "", 2, 1, true},
                   Case{0.03f, "b", 0, 1, true}, Case{0, "", 0, 1, true}, Case{0.03f, "", 120, 0, false},
                   Case{0.03f, "", 2, 0.15f, false}, Case{0.03f, "", 13, 0.15f, true}}) {
        // Start times from the previous case would otherwise refuse the first play of this one.
        RecreateWorld();
        Boot();
        engine::Time::SetTimeScale(c.timeScale);
        auto* first = sound->PlayEffect("Select25", 1, 1, "", c.delta);
        ASSERT_TRUE(first);
        Step(c.framesBetween);
        auto* second = sound->PlayEffect("Select25", 1, 1, c.secondKey, c.delta);
        EXPECT_EQ(second != nullptr, c.secondPlays)
            << "delta " << c.delta << " key '" << c.secondKey << "' frames " << c.framesBetween << " scale "
            << c.timeScale;
        // A play under key "b" has a source of its own, so the comparison holds just for the empty
        // key.
        if (second && std::string(c.secondKey).empty()) {
            EXPECT_EQ(second, first) << "the pooled source plays again";
        }
    }
}

// Played at frame 0, refused at frame 1, played at frame 2. Had the refusal restarted the
// interval, only one frame would have passed by the third call and it would be refused too.
TEST_F(Sound, ARefusedPlayLeavesTheIntervalWhereItWas) {
    Boot();
    ASSERT_TRUE(sound->PlayEffect("Select25"));
    Step();
    EXPECT_FALSE(sound->PlayEffect("Select25"));
    Step();
    EXPECT_TRUE(sound->PlayEffect("Select25"));
}

TEST_F(Sound, PooledSourcesAreReusedAndPlayOverlappingOneShots) {
    Boot();
    auto* source = sound->PlayEffect("Punch1");
    ASSERT_TRUE(source);
    // Counted after the first play, which creates the source; the five plays that follow must add
    // no object to the world.
    size_t objects = world().objectCount();
    EXPECT_EQ(source->gameObject().name(), "AudioSourceEffects-Punch1");
    EXPECT_EQ(source->transform().parent(), &sound->transform());
    for (int i = 0; i < 5; ++i) {
        Step(2);
        EXPECT_EQ(sound->PlayEffect("Punch1"), source);
    }
    EXPECT_EQ(world().objectCount(), objects);
    EXPECT_EQ(sound->poolSize(), 1u);
    EXPECT_GE(source->voiceCount(), 2) << "one-shots overlap";

    // No frame has passed since the last Punch1, yet this plays, because "Punch1enemy" has its own
    // interval. The object's name leaves the key out, so two sources can share a name and must be
    // told apart by pool key.
    auto* keyed = sound->PlayEffect("Punch1", 1, "enemy");
    ASSERT_TRUE(keyed);
    EXPECT_NE(keyed, source);
    EXPECT_EQ(keyed->gameObject().name(), "AudioSourceEffects-Punch1");
    EXPECT_EQ(sound->poolSize(), 2u);
    EXPECT_EQ(sound->GetEffectAudioSource("Punch1enemy"), keyed);
}

TEST_F(Sound, EffectsPlayOnlyWhenEverySwitchAllowsThem) {
    enum class Off { Nothing, Config, Flag, Volume };
    for (Off off : {Off::Nothing, Off::Config, Off::Flag, Off::Volume}) {
        RecreateWorld();
        Boot();
        if (off == Off::Config) hub()->mfConfig->SoundEffect = false;
        if (off == Off::Flag) sound->EnableEffects(false);
        if (off == Off::Volume) sound->SetEffectsVolume(0);
        log().Clear();
        EXPECT_EQ(sound->PlayEffect("Select25") != nullptr, off == Off::Nothing) << static_cast<int>(off);
        // The switches are checked before the clip is looked up: with any of them off, even an
        // unknown name is refused without a log line.
        EXPECT_FALSE(sound->PlayEffect("NoSuchEffect"));
        EXPECT_EQ(log().Contains("[SOUNDMANAGER] EFFECT NOT FOUND NoSuchEffect"), off == Off::Nothing)
            << static_cast<int>(off);
    }
}

TEST_F(Sound, TheSavedEffectsVolumeScalesEveryPlayAndTogglingFromZeroVolumeSavesOn) {
    Boot();
    sound->SetEffectsVolume(0.4f);
    // The volume of the play is multiplied by the saved one: 0.5 * 0.4 = 0.2.
    auto* source = sound->PlayEffect("Select25", 0.5f);
    ASSERT_TRUE(source);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    // Volume 0 counts as disabled although the switch itself is still on. The toggle therefore
    // turns "off" into a saved "on" and leaves the volume at 0.
    sound->SetEffectsVolume(0);
    EXPECT_FALSE(sound->AreEffectsEnabled());
    sound->ToggleEffects();
    EXPECT_TRUE(ADataManager::GetBool(MFDataManager::SOUNDEFFECT, false));
    // Three frames outlast the interval, so the refusal can only be due to the volume.
    Step(3);
    EXPECT_FALSE(sound->PlayEffect("Select25")) << "still silent at volume 0";
}

TEST_F(Sound, ASpatialSourceGoesWithItsParentAndAPlainPlayComesBackToTheManager) {
    Boot();
    auto* monster = engine::GameObject::Create("monster");
    monster->transform().SetPosition({3, 0, 0});
    // The source is moved under the monster and sits at its position, with full spatial blend and
    // 7 as its maximum distance.
    auto* source = sound->PlayEffect("Monster3", 1, 1, &monster->transform(), 7);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->transform().parent(), &monster->transform());
    EXPECT_FLOAT_EQ(source->transform().position().x, 3);
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1);
    EXPECT_FLOAT_EQ(source->maxDistance(), 7);

    // Same pool key, so the same source returns. The plain play must undo the parent and the
    // blend, or the effect would go on following the monster.
    Step(2);
    auto* plain = sound->PlayEffect("Monster3");
    ASSERT_EQ(plain, source);
    EXPECT_EQ(plain->transform().parent(), &sound->transform());
    EXPECT_FLOAT_EQ(plain->spatialBlend(), 0);

    // Attached again, the source is destroyed along with its parent. The pool has to drop the
    // entry, since handing out the destroyed source would be a use of a dead object.
    Step(2);
    sound->PlayEffect("Monster3", 1, 1, &monster->transform(), 7);
    engine::Destroy(monster);
    Step();
    EXPECT_EQ(sound->poolSize(), 0u);
    auto* fresh = sound->PlayEffect("Monster3");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->transform().parent(), &sound->transform());
    EXPECT_EQ(sound->poolSize(), 1u);
}

TEST_F(Sound, LoopingEffectsPauseResumeAndStopByPoolKey) {
    Boot();
    // The extra key "bg" makes the pool key "Trainingbg", and the pause, resume and stop calls
    // take that joined key, not the clip name.
    auto* loop = sound->PlayEffect("Training", 1, 1, true, "bg");
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->loop());
    EXPECT_TRUE(loop->isPlaying());
    sound->PauseEffect("Trainingbg");
    EXPECT_TRUE(loop->isPaused());
    sound->UnPauseEffect("Trainingbg");
    EXPECT_TRUE(loop->isPlaying());
    sound->StopEffect("Trainingbg");
    EXPECT_FALSE(loop->isPlaying());

    // Pausing is meant for loops: a pooled one-shot is answered with a log line, whereas pausing a
    // key with no source says nothing.
    sound->PlayEffect("Select25");
    log().Clear();
    sound->PauseEffect("Select25");
    EXPECT_TRUE(log().Contains("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Select25"));
    log().Clear();
    sound->PauseEffect("Absent");
    EXPECT_TRUE(log().lines().empty());
    sound->StopEffect("Absent");
    EXPECT_TRUE(log().Contains("[SOUNDMANAGER] EFFECT NOT FOUND Absent"));
    EXPECT_EQ(sound->GetEffectAudioSource("Absent"), nullptr);
    // Every lookup of the absent effect says so, the last one included.
    EXPECT_EQ(log().Count("[SOUNDMANAGER] EFFECT NOT FOUND Absent"), 2);
}

TEST_F(Sound, MusicIsOneLoopingSourceMadeOnTheFirstAllowedPlay) {
    Boot();
    sound->EnableMusic(false);
    sound->PlayMusic("Theme");
    EXPECT_EQ(sound->GetMusicAudiosource(), nullptr);
    // With no source made yet, pausing and resuming must neither crash nor create one.
    sound->PauseMusic();
    sound->UnPauseMusic();
    EXPECT_EQ(sound->GetMusicAudiosource(), nullptr);

    sound->EnableMusic(true);
    sound->PlayMusic("Theme", 0.5f);
    auto* music = sound->GetMusicAudiosource();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject().name(), "AudioSourceMusics");
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    // A negative volume is ignored and not saved. The valid one is saved and applied at once to
    // the playing source, on top of the volume given to PlayMusic: 0.4 * 0.5 = 0.2.
    sound->SetMusicVolume(-1);
    EXPECT_FALSE(ADataManager::HasKey(MFDataManager::SOUNDMUSIC_VOLUME));
    sound->SetMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat(MFDataManager::SOUNDMUSIC_VOLUME, 0), 0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);

    sound->PauseMusic();
    EXPECT_TRUE(music->isPaused());
    sound->UnPauseMusic();
    EXPECT_TRUE(music->isPlaying());

    // Switching music off pauses the source, and UnPauseMusic respects the switch. Code that
    // resumes music after an interruption thus can't override the player's choice.
    sound->ToggleMusic();
    EXPECT_FALSE(sound->IsMusicEnabled());
    EXPECT_TRUE(music->isPaused());
    sound->UnPauseMusic();
    EXPECT_TRUE(music->isPaused()) << "the player switched music off";
    sound->ToggleMusic();
    EXPECT_TRUE(music->isPlaying());

    // An unknown tune leaves the current clip in place. StopMusic clears the clip but keeps the
    // source.
    auto clip = music->clip();
    sound->PlayMusic("NoSuchTune");
    EXPECT_TRUE(log().Contains("[SOUNDMANAGER] MUSIC NOT FOUND NoSuchTune"));
    EXPECT_EQ(music->clip(), clip);
    sound->StopMusic();
    EXPECT_EQ(music->clip(), nullptr);
    EXPECT_EQ(sound->GetMusicAudiosource(), music);
}

}  // namespace
