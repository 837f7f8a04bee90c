/*
 * Checks that the device id is kept in a file under the data folder and that processor and memory
 * text is parsed correctly. The fixture points the data path at the test's temp folder, so id
 * tests start without a file and can plant a damaged one. RecreateWorld() then shows whether an id
 * outlives the world that asked for it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::SystemInfo;

class SystemInfoTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetDataPath(tempDir().string());
    }
    void TearDown() override {
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }
    std::string idFile() const { return (tempDir() / SystemInfo::kDeviceIdFile).string(); }
    std::string StoredId() {
        // Extraction stops at whitespace, so a line end after the id is left out, and a missing or
        // empty file gives "".
        std::ifstream in(idFile());
        std::string s;
        in >> s;
        return s;
    }
};

TEST_F(SystemInfoTest, DeviceIdIsStableAcrossCallsAndWorlds) {
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(SystemInfo::IsDeviceId(id)) << id;
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(StoredId(), id);
    RecreateWorld();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    // Making the first id is normal and must not warn, unlike replacing a damaged file.
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();

    // Another data folder is another install.
    engine::Application::SetDataPath((tempDir() / "other").string());
    // The id has to follow the data path at once, with no new world in between.
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, UnreadableDeviceIdFileGetsANewId) {
    // Together these pin the format to 32 lower-case hex digits: upper case fails, and so do 31
    // and 33 digits.
    const char* contents[] = {"",
                              "garbage",
                              "0123456789ABCDEF0123456789ABCDEF",
                              "0123456789abcdef0123456789abcde",
                              "0123456789abcdef0123456789abcdef0",
                              "\x01\x02\xff"};
    for (const char* text : contents) {
        { std::ofstream(idFile(), std::ios::trunc) << text; }
        // The block above has closed its stream, so the text is in the file before the new world
        // asks for the id.
        RecreateWorld();
        log().Clear();
        std::string id = SystemInfo::deviceUniqueIdentifier();
        EXPECT_TRUE(SystemInfo::IsDeviceId(id)) << text;
        EXPECT_EQ(StoredId(), id) << text;
        EXPECT_TRUE(log().Contains("device id file")) << text;
        RecreateWorld();
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id) << "the new id is kept";
    }
}

TEST_F(SystemInfoTest, CpuInfoOfEachLayout) {
    struct Case {
        const char* name;
        const char* text;
        const char* model;
        int mhz;
    };
    // The highest clock wins and is rounded, so 2445.414 and 3100.6 give 3101. On arm64 the
    // lower-case "processor : 0" is a core number and must not become the model; on arm32
    // "Processor" is preferred to "Hardware". The power row has a unit after its clock value and
    // yields no model.
    const Case cases[] = {
        {"x86",
         "processor\t: 0\nmodel name\t: AMD EPYC 7B13\ncpu MHz\t\t: 2445.414\n\nprocessor\t: 1\n"
         "model name\t: AMD EPYC 7B13\ncpu MHz\t\t: 3100.6\n",
         "AMD EPYC 7B13", 3101},
        {"arm64",
         "processor\t: 0\nBogoMIPS\t: 108.00\nCPU implementer\t: 0x41\n\nHardware\t: Qualcomm SM8250\n",
         "Qualcomm SM8250", 0},
        {"arm32", "Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2835\n",
         "ARMv7 Processor rev 4 (v7l)", 0},
        {"power", "cpu\t\t: POWER9\nclock\t\t: 2300.000000MHz\n", "", 2300},
        {"empty", "", "", 0},
    };
    for (const Case& c : cases) {
        auto info = SystemInfo::ParseCpuInfo(c.text);
        EXPECT_EQ(info.model, c.model) << c.name;
        EXPECT_EQ(info.mhz, c.mhz) << c.name;
    }
    // 16384256 kB / 1024 is 16000.25, and the fraction is dropped.
    EXPECT_EQ(SystemInfo::ParseMemInfoMegabytes("MemTotal:       16384256 kB\nMemFree: 1 kB\n"), 16000);
    EXPECT_EQ(SystemInfo::ParseMemInfoMegabytes("MemFree: 1 kB\n"), 0);
}

TEST_F(SystemInfoTest, ThisMachineIsDescribed) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    // Zero is allowed because the processor text may hold no clock at all, as in the ARM rows
    // above.
    EXPECT_GE(SystemInfo::processorFrequency(), 0);
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    // This must hold even where the parsed model is empty, as in the power row.
    EXPECT_FALSE(SystemInfo::processorType().empty());
    EXPECT_NE(SystemInfo::operatingSystem().find("Linux"), std::string::npos)
        << SystemInfo::operatingSystem();
}

}  // namespace
