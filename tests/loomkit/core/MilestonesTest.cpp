/*
 * Checks the player data behind the hub: counters and their milestones, volumes, defaults, revenue
 * and the player sample. Counts are seeded just below a milestone, then raised through the data
 * manager, and the events are compared on both the analytics and the attribution side.
 * NewAnalytics and NewAttribution each return only what arrived since their last call, so one test
 * can check step after step. Tests seed saved values through ADataManager or, to plant raw ones,
 * directly through Prefs.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFDataManager.h"
#include "tests/loomkit/core/LoomkitFixture.h"

namespace {

using Mirafen::Loomkit::ADataManager;
using Mirafen::Loomkit::MFDataManager;
using Strings = std::vector<std::string>;

class SdkKeys : public loomkit_test::LoomkitFixture {
protected:
    // The recorder joins before the first frame but starts only after it, so that frame runs with
    // attribution not yet started. Passing false leaves the start to the test. The pointers belong
    // to the current launch and are renewed by each Boot.
    void Boot(bool attributionStarted = true) {
        BootHub();
        mmp = AddMmp();
        Step();
        if (attributionStarted) mmp->Init();
        data = hub()->dataManager();
    }
    // Analytics events since the last call.
    Strings NewAnalytics() {
        auto all = AnalyticsEventNames();
        // seen must not exceed the length of the list, so a test that rebuilds the world also sets
        // it back to 0.
        Strings out(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return out;
    }
    Strings NewAttribution() {
        Strings out(mmp->events.begin() + static_cast<long>(seenMmp), mmp->events.end());
        seenMmp = mmp->events.size();
        return out;
    }

    MFDataManager* data = nullptr;
    loomkit_test::RecordingMmp* mmp = nullptr;
    size_t seen = 0, seenMmp = 0;
};

TEST_F(SdkKeys, CounterMilestonesAreSentOncePerInstall) {
    struct Case {
        const char* counter;
        int from;
        std::string milestone;  // "" when the next count is none
    };
    // Only landing exactly on a milestone sends it: 9 becomes 10 and sends, 10 becomes 11 and does
    // not.
    for (const auto& c : {Case{MFDataManager::INTERSTITIALS_NB, 9, "10_interstitials_watched"},
                          Case{MFDataManager::INTERSTITIALS_NB, 10, ""},
                          Case{MFDataManager::REWARDEDS_NB, 6, "7_rewardeds_watched"},
                          Case{MFDataManager::REWARDEDS_NB, 7, ""},
                          Case{MFDataManager::REWARDEDS_NB, 1, "2_rewardeds_watched"}}) {
        RecreateWorld();
        ADataManager::DeleteAll(true);
        seen = seenMmp = 0;
        Boot();
        // Discards the events of the boot itself, leaving only those of the passes below.
        NewAnalytics();
        for (int pass = 0; pass < 2; ++pass) {
            // The second pass reaches the same count again: nothing more is sent.
            ADataManager::SetInt(c.counter, c.from);
            // Wrapping one side in std::string compares the characters; two char pointers would
            // compare addresses.
            if (c.counter == std::string(MFDataManager::INTERSTITIALS_NB))
                data->IncrementInterstitialsNb();
            else
                data->IncrementRewardedsNb();
            bool first = pass == 0 && !c.milestone.empty();
            EXPECT_EQ(NewAttribution(), first ? Strings{c.milestone} : Strings{})
                << c.counter << " " << c.from;
            // Analytics gets the milestone with an mf_ prefix, attribution gets the bare name.
            EXPECT_EQ(NewAnalytics(), first ? Strings{"mf_" + c.milestone} : Strings{})
                << c.counter << " " << c.from;
        }
        // Both passes start again from the seeded count, so the result is one above it, not two.
        EXPECT_EQ(ADataManager::GetInt(c.counter, 0), c.from + 1);
        if (!c.milestone.empty()) {
            EXPECT_TRUE(data->IsMmpEventSent(c.milestone));
        }
    }
}

TEST_F(SdkKeys, AWipeOfAllSavedDataSendsMilestonesAgain) {
    Boot();
    ADataManager::SetInt(MFDataManager::INTERSTITIALS_NB, 9);
    data->IncrementInterstitialsNb();
    // The record of sent milestones is part of the saved data. With it gone, going from 9 to 10
    // again in the same run sends the event a second time.
    ADataManager::DeleteAll(true);
    ADataManager::SetInt(MFDataManager::INTERSTITIALS_NB, 9);
    data->IncrementInterstitialsNb();
    EXPECT_EQ(mmp->events, (Strings{"10_interstitials_watched", "10_interstitials_watched"}));
}

TEST_F(SdkKeys, LevelMilestonesOnWinsOnlyAndLevelFinishedAlways) {
    Boot();
    NewAnalytics();
    struct Round {
        int level;
        bool win;
        Strings attribution, analytics;
    };
    // The rounds build on each other. The loss at level 3 must not use up the milestone, the first
    // win sends it, and the second win finds it already sent. In analytics the milestone comes
    // before mf_level_finished.
    for (const auto& s :
         {Round{3, false, {}, {"mf_level_finished"}},
          Round{3, true, {"3_level_reached"}, {"mf_3_level_reached", "mf_level_finished"}},
          Round{3, true, {}, {"mf_level_finished"}}, Round{4, true, {}, {"mf_level_finished"}},
          Round{500, true, {"500_level_reached"}, {"mf_500_level_reached", "mf_level_finished"}}}) {
        data->IncrementLevelPlayed(s.level, s.win);
        EXPECT_EQ(NewAttribution(), s.attribution) << s.level << " " << s.win;
        EXPECT_EQ(NewAnalytics(), s.analytics) << s.level << " " << s.win;
    }
}

// Attribution drops events until it has started, so a milestone reached before that waits for it.
TEST_F(SdkKeys, AMilestoneReachedBeforeAttributionStartsIsDeliveredOnceItStarts) {
    Boot(false);
    NewAnalytics();
    data->IncrementLevelPlayed(3, true);
    EXPECT_EQ(NewAttribution(), Strings{});
    EXPECT_EQ(NewAnalytics(), (Strings{"mf_3_level_reached", "mf_level_finished"}));
    // An event counts as sent as soon as it is queued, so reaching the milestone again can't queue
    // it twice; the pending list tells whether it still has to go out.
    EXPECT_TRUE(data->IsMmpEventSent("3_level_reached"));
    EXPECT_EQ(data->GetPendingMmpEvents(), Strings{"3_level_reached"});

    // The run ends before attribution starts; the next launch delivers it.
    Relaunch();
    // The new launch has a new recorder and a fresh event list.
    seen = seenMmp = 0;
    Boot(false);
    EXPECT_EQ(NewAttribution(), Strings{});
    mmp->Init();
    EXPECT_EQ(NewAttribution(), Strings{"3_level_reached"});
    EXPECT_TRUE(data->GetPendingMmpEvents().empty());
    // Delivery empties the pending list but keeps the sent mark, so another win at level 3 brings
    // only mf_level_finished.
    data->IncrementLevelPlayed(3, true);
    EXPECT_EQ(NewAttribution(), Strings{});
    EXPECT_TRUE(NewAnalytics() == Strings{"mf_level_finished"});
}

// Saved counters are outside data: one at the top of the range stays there instead of wrapping.
TEST_F(SdkKeys, SavedCountersAtTheEndsOfTheRangeHoldThere) {
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    for (const char* counter : {MFDataManager::PLAYER_LAUNCH_COUNT, MFDataManager::PLAYER_GAME_COUNT,
                                MFDataManager::INTERSTITIALS_NB, MFDataManager::REWARDEDS_NB})
        ADataManager::SetInt(counter, top);
    // The time since the lowest int is larger than an int can hold, so GetDiffTimestamp must stop
    // at the top value.
    ADataManager::SetInt(MFDataManager::TIMESTAMP, bottom);
    // The hub's first frame raises the launch count, and OnGameStarted raises the game count, so
    // each of the four counters is pushed past the top at least once.
    Boot();
    hub()->OnGameStarted(1);
    data->IncrementInterstitialsNb();
    data->IncrementRewardedsNb();
    data->IncrementPlayerLaunchCount();
    for (const char* counter : {MFDataManager::PLAYER_LAUNCH_COUNT, MFDataManager::PLAYER_GAME_COUNT,
                                MFDataManager::INTERSTITIALS_NB, MFDataManager::REWARDEDS_NB})
        EXPECT_EQ(ADataManager::GetInt(counter, 0), top) << counter;
    EXPECT_EQ(data->GetDiffTimestamp(), top);

    struct Case {
        int saved, amount, expected;
    };
    // Clamping applies only when the true sum leaves the range: top - 1 plus 3 stays at top, while
    // bottom plus top is an ordinary -1.
    for (auto c :
         {Case{5, -7, -2}, Case{top - 1, 3, top}, Case{bottom + 1, -3, bottom}, Case{bottom, top, -1}}) {
        ADataManager::SetInt("MONEY", c.saved);
        EXPECT_EQ(ADataManager::AddInt("MONEY", c.amount), c.expected) << c.saved << " + " << c.amount;
        EXPECT_EQ(ADataManager::GetInt("MONEY", 0), c.expected);
    }
    ADataManager::DeleteKey("MONEY");
    EXPECT_EQ(ADataManager::AddInt("MONEY", 2, 10), 12) << "an absent counter counts from its default";
}

// Volumes are read from the store as they were saved: anything but a number in 0..1 reads as full volume.
TEST_F(SdkKeys, SavedVolumesOutsideZeroToOneReadAsFullVolumeWithOneLine) {
    Boot();
    // NaN compares false with everything, so a check that only looks for values below 0 or above 1
    // would let it through.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -5.f, 1.5f};
    for (float v : bad) {
        log().Clear();
        engine::Prefs::SetFloat("SOUNDEFFECT_VOLUME1", v);
        engine::Prefs::SetFloat("SOUNDMUSIC_VOLUME1", v);
        EXPECT_EQ(data->GetSoundEffectVolume(), 1.f) << v;
        EXPECT_EQ(data->GetSoundMusicVolume(), 1.f) << v;
        // The music volume is read twice, yet one bad value may leave only one line in the log.
        EXPECT_EQ(data->GetSoundMusicVolume(), 1.f) << v;
        EXPECT_EQ(log().Count("Saved value SOUNDEFFECT_VOLUME1"), 1) << v << log().Dump();
        EXPECT_EQ(log().Count("Saved value SOUNDMUSIC_VOLUME1"), 1) << v << log().Dump();
    }
    log().Clear();
    // Both ends of the range are valid volumes, so 0 must come back as 0 and not as full volume.
    for (float v : {0.f, 0.25f, 1.f}) {
        data->SetSoundEffectVolume(v);
        EXPECT_EQ(data->GetSoundEffectVolume(), v);
    }
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(SdkKeys, EffectsReadOffAtZeroVolumeMusicIgnoresItsVolume) {
    Boot();
    EXPECT_TRUE(data->GetSoundEffect());
    data->SetSoundEffectVolume(0);
    EXPECT_FALSE(data->GetSoundEffect());
    data->SetSoundMusicVolume(0);
    EXPECT_TRUE(data->GetSoundMusic());
    data->ToggleSoundEffect();
    // Toggling flips what GetSoundEffect reads, not the stored switch. Zero volume made it read
    // off, so the toggle stores true; the default of false shows that the value was really
    // written.
    EXPECT_TRUE(ADataManager::GetBool(MFDataManager::SOUNDEFFECT, false));
}

TEST_F(SdkKeys, AFreshInstallHasTheDefaultsAndKeepsItsFirstLaunchTime) {
    Boot();
    EXPECT_EQ(data->GetLanguage(), "EN");
    // The hub's A/B manager draws the install's sample at its first frame.
    EXPECT_TRUE(data->HasPlayerSample());
    EXPECT_TRUE(data->GetEmbergateRevenue().empty());
    EXPECT_TRUE(data->GetAdsShow());
    EXPECT_TRUE(data->GetVibration());
    EXPECT_EQ(data->GetSoundEffectVolume(), 1.f);
    EXPECT_EQ(data->GetAdvertisingId(), "");
    EXPECT_FALSE(data->GetDebugWindowOpened());
    EXPECT_GE(data->GetDiffTimestamp(), 0);

    // Plants a known first launch time. Had the next boot overwritten it, the difference would be
    // close to 0.
    engine::Prefs::SetInt("TIMESTAMP1", 1000);
    Relaunch();
    Boot();
    EXPECT_EQ(ADataManager::GetInt(MFDataManager::TIMESTAMP, 0), 1000);
    EXPECT_GT(hub()->dataManager()->GetDiffTimestamp(), 1000);
}

TEST_F(SdkKeys, RevenueAndSampleRoundTrip) {
    Boot();
    data->SetEmbergateRevenue({{"banner", 0.0004}, {"interstitial", 0.02}});
    // Compared exactly, so the stored form must keep the full precision of a double.
    EXPECT_EQ(data->GetEmbergateRevenue().at("banner"), 0.0004);
    data->SetPlayerSample("1-control");
    EXPECT_TRUE(data->HasPlayerSample());
    EXPECT_EQ(engine::Prefs::GetString("MF_PLAYER_SAMPLE1", ""), "1-control");
    data->DeletePlayerSample();
    EXPECT_FALSE(data->HasPlayerSample());
    // A corrupt revenue text is logged and read as no revenue, launch after launch.
    engine::Prefs::SetString("EMBERGATE_REVENUE1", "{\"banner\": ");
    EXPECT_TRUE(data->GetEmbergateRevenue().empty());
    EXPECT_TRUE(log().Contains("EMBERGATE_REVENUE1 is not readable"));
}

}  // namespace
