#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AnalyticsEvents.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/InGameAds.h"
#include "engine/sdk/Social.h"
#include "tests/engine/sdk/SdkFixture.h"

namespace {

namespace sdk = engine::sdk;
using sdk_tests::Kind;

// A file that cannot be opened gives an empty list, not an error, so callers check the count
// before they index into it.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecorderTest : public sdk_tests::SdkFixture {
protected:
    std::filesystem::path logFile() const { return tempDir() / sdk::Recorder::kFileName; }

    // A run that touches every stand-in: calls, callbacks, a dropped callback and SDK-side events.
    void TouchEverySdk() {
        auto& ads = sdk::AdMediation::Get();
        ads.SetUserId("device-key-1");
        ads.Initialize();
        Step(10);
        // Armed before the ad is shown, so that the hidden callback which closing it brings is
        // recorded as dropped instead of delivered.
        ads.script().DropNext("InterstitialHidden");
        ads.LoadInterstitial("inter-unit");
        Step(10);
        ads.ShowInterstitial("inter-unit");
        ads.CloseFullscreenAd();
        sdk::InGameAds::Get().Init("INGAMEKEY0123456789", sdk::InGameAds::PlatformMode::Mobile, true, {});
        auto& attribution = sdk::Attribution::GetInstance("ATTRIBUTIONKEY0123456789ABCDEFGH");
        attribution.Connect();
        attribution.SendEvent("20_game_launch");
        sdk::AnalyticsEvents::Get().LogEvent("ad_impression", {{"value", 0.002}, {"currency", "USD"}});
        sdk::Social::Get().Init([] {}, [](bool) {});
        Step(10);
    }
};

TEST_F(RecorderTest, EveryEntryIsInMemoryAndAppendedToTheFileAtTheFrameEnd) {
    sdk::SetDataFolder(tempDir());
    {
        // The inner scope closes the stream, which flushes this line to disk before the recorder
        // starts to append.
        std::ofstream earlier(logFile());
        earlier << "{\"earlier\":\"run\"}\n";
    }
    TouchEverySdk();
    // Made after the last Step in TouchEverySdk, so its entry is still waiting when the lines are
    // counted. The ad's own callbacks come on later frames, so the next frame adds exactly one
    // line.
    sdk::AdMediation::Get().LoadRewardedAd("rewarded-unit");
    size_t before = ReadLines(logFile()).size();
    Step();
    std::vector<std::string> lines = ReadLines(logFile());
    EXPECT_EQ(lines.size(), before + 1);  // the last call lands with its frame's end

    const auto& entries = record().entries();
    // The line from the earlier run stays on top, so entry i is found at line i + 1.
    ASSERT_EQ(lines.size(), entries.size() + 1);
    EXPECT_EQ(lines[0], "{\"earlier\":\"run\"}");
    for (size_t i = 0; i < entries.size(); ++i) {
        auto line = nlohmann::ordered_json::parse(lines[i + 1]);
        EXPECT_EQ(line, sdk::Recorder::ToJson(entries[i])) << i;
    }
    for (const char* s : {"AdMediation", "InGameAds", "Attribution", "AnalyticsEvents", "Social"})
        EXPECT_FALSE(Names(s, Kind::Call).empty()) << s;
    EXPECT_EQ(record().Count("AdMediation", Kind::Dropped, "InterstitialHidden"), 1);
    EXPECT_EQ(record().Count("AdMediation", Kind::Callback, "InterstitialDisplayed"), 1);
    EXPECT_EQ(record().Count("Attribution", Kind::Event, "EventSent"), 1);
    auto first = nlohmann::ordered_json::parse(lines[1]);
    EXPECT_EQ(first["sdk"], "AdMediation");
    EXPECT_EQ(first["kind"], "call");
    EXPECT_EQ(first["name"], "SetUserId");
    EXPECT_EQ(first["data"]["userId"], "device-key-1");
}

// A run of hours: memory keeps the latest entries and counts the rest, the file moves aside when full.
TEST_F(RecorderTest, TheRecordAndItsFileStayBoundedAndKeepTheLatest) {
    sdk::SetDataFolder(tempDir());
    // Both limits are small enough for 200 frames to overflow them: at one entry a frame, at least
    // 150 of 200 entries leave memory.
    record().SetKeptEntries(50);
    record().SetMaxFileBytes(4000);
    auto& social = sdk::Social::Get();
    for (int frame = 0; frame < 200; ++frame) {
        social.ActivateApp();
        Step();
    }
    const auto& entries = record().entries();
    ASSERT_EQ(entries.size(), 50u);
    uint64_t total = entries.size() + entries.dropped();
    EXPECT_GE(total, 200u);
    EXPECT_EQ(entries.back().name, "ActivateApp");
    EXPECT_GT(entries.front().frame, 100) << "the oldest kept entry is a late one";

    std::filesystem::path older = logFile();
    // += joins text to the file name, giving sdk-log.jsonl.1 beside the log, where / would name a
    // child of it.
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(logFile()), 4000u);
    EXPECT_LE(std::filesystem::file_size(older), 4000u);
    std::vector<std::string> lines = ReadLines(logFile());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::ordered_json::parse(lines.back()), sdk::Recorder::ToJson(entries.back()));
    // Each line has to parse by itself, which shows that the move to the older file does not cut a
    // line in two.
    for (auto& line : ReadLines(older))
        EXPECT_TRUE(nlohmann::ordered_json::accept(line)) << line;
    // An ActivateApp line takes over 50 bytes, so 200 of them pass 4000 bytes more than once, yet
    // the message is logged a single time.
    EXPECT_EQ(log().Count("[SDK] sdk-log.jsonl reached 4000 bytes"), 1) << log().Dump();
}

TEST_F(RecorderTest, ApiKeysNeverReachTheRecord) {
    sdk::SetDataFolder(tempDir());
    TouchEverySdk();
    RecreateWorld();  // the file is complete once its world ends
    std::string text = ReadAll(logFile());
    // Checked first because an empty or missing file would also pass the two searches below. Those
    // look for the exact keys used in TouchEverySdk, so the strings must change together.
    EXPECT_NE(text.find("\"apiKeySet\":true"), std::string::npos);
    EXPECT_EQ(text.find("INGAMEKEY0123456789"), std::string::npos);
    EXPECT_EQ(text.find("ATTRIBUTIONKEY0123456789ABCDEFGH"), std::string::npos);
}

TEST_F(RecorderTest, AFolderThatCannotBeWrittenIsReportedOnceAndTheRecordGoesOn) {
    sdk::SetDataFolder(tempDir() / "missing" / "deeper");
    TouchEverySdk();
    Step(5);
    // Many frames with entries pass while the folder is missing, but the failure is logged once
    // for the folder, not once per frame.
    EXPECT_EQ(log().Count("[SDK] Cannot append to"), 1) << log().Dump();
    EXPECT_GT(record().entries().size(), 10u);
    // A new folder is tried afresh.
    sdk::SetDataFolder(tempDir());
    sdk::Social::Get().ActivateApp();
    Step();
    // Only entries made after the folder change are written; the ten or more from before stay in
    // memory and are not caught up.
    EXPECT_EQ(ReadLines(logFile()).size(), 2u);  // the call and the activation
}

TEST_F(RecorderTest, WithoutAFolderNothingIsWritten) {
    TouchEverySdk();
    EXPECT_TRUE(sdk::DataFolder().empty());
    EXPECT_FALSE(std::filesystem::exists(logFile()));
    EXPECT_FALSE(log().Contains("[SDK]"));
}

TEST_F(RecorderTest, EachWorldStartsFreshAndForgetsAFolderSetInsideTheLastOne) {
    sdk::SetDataFolder(tempDir());
    TouchEverySdk();
    EXPECT_TRUE(sdk::AdMediation::Get().IsInitialized());
    RecreateWorld();
    EXPECT_TRUE(record().entries().empty());
    EXPECT_FALSE(sdk::AdMediation::Get().IsInitialized());
    EXPECT_FALSE(sdk::Attribution::Get().connected());
    EXPECT_TRUE(sdk::DataFolder().empty());

    // The executable sets the folder before it makes its world; that folder carries over.
    world_.reset();
    // Set between two worlds, the folder is kept by the next one. Set before the reset, it would
    // be forgotten with the old world.
    sdk::SetDataFolder(tempDir() / "app");
    world_ = std::make_unique<engine::World>();
    EXPECT_EQ(sdk::DataFolder(), tempDir() / "app");
    // The carried folder serves one world only; the next starts without it.
    RecreateWorld();
    EXPECT_TRUE(sdk::DataFolder().empty());
}

}  // namespace
