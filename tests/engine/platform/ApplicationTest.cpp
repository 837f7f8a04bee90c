/*
 * Checks the process-wide application settings: where the data folder lands, which language a
 * locale name gives, how quitting reaches the world and which build values are reported. Most
 * tests walk a table, set an environment variable or an override for each row, and read the result
 * back through a static getter. The overrides are static state shared by the whole process, so the
 * fixture resets them after each test.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Application;
using engine::SystemLanguage;
namespace fs = std::filesystem;

class ApplicationTest : public testing_support::WorldFixture {
protected:
    void TearDown() override {
        Application::ResetSettings();
        WorldFixture::TearDown();
    }
    ScopedEnv env;
};

TEST_F(ApplicationTest, DataFolderPrecedenceAndCreation) {
    const std::string t = tempDir().string();
    struct Case {
        const char* name;
        std::string setPath;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // An explicit path comes first, then an absolute XDG_DATA_HOME, then HOME. The "mirafen"
    // folder name is added only to the last two; an explicit path is used as given, less its
    // trailing slash.
    const Case cases[] = {
        {"home only", "", std::nullopt, t + "/home/.local/share/mirafen"},
        {"xdg", "", t + "/xdg", t + "/xdg/mirafen"},
        {"relative xdg is ignored", "", "relative/xdg", t + "/home/.local/share/mirafen"},
        {"empty xdg is ignored", "", "", t + "/home/.local/share/mirafen"},
        {"--data-dir wins", t + "/custom", t + "/xdg", t + "/custom"},
        {"trailing slash", t + "/custom2/", std::nullopt, t + "/custom2"},
    };
    // The default folder really gets created, so HOME has to point into the temp folder to keep
    // the user's own home untouched.
    env.Set("HOME", t + "/home");
    for (const Case& c : cases) {
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        Application::SetDataPath(c.setPath);
        EXPECT_EQ(Application::dataPath(), c.expected) << c.name;
        // Nothing in the test makes these folders, so finding them shows that asking for the path
        // created them, missing parents included.
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
    // The last row left "/custom2" in force, so the default can only come back if the empty path
    // clears it.
    Application::SetDataPath("");
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(Application::dataPath(), t + "/home/.local/share/mirafen")
        << "an empty path restores the default";
}

TEST_F(ApplicationTest, DataFolderThatCannotBeMadeIsLoggedOnce) {
    // A folder cannot be made beneath a regular file, whatever rights the test runs with, so the
    // failure does not depend on permissions.
    std::ofstream(tempDir() / "file") << "x";
    Application::SetDataPath((tempDir() / "file" / "data").string());
    Application::dataPath();
    // The second call fails in the same way but must not log again, which is why the count below
    // is 1 and not 2.
    Application::dataPath();
    EXPECT_EQ(log().Count("Could not create the data folder"), 1) << log().Dump();
}

TEST_F(ApplicationTest, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Case, codeset and modifier do not matter, and "-" separates as well as "_". For "zh" the
    // region or script picks the variant, and without one the plain Chinese value is given. The
    // old codes "iw" and "in" equal "he" and "id". "english" must not match on its first two
    // letters.
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"EN_us", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"he_IL", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},
        {"id_ID", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"eu_ES", SystemLanguage::Basque},
        {"ca_ES", SystemLanguage::Catalan},
        {"be_BY", SystemLanguage::Belarusian},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"hi_IN", SystemLanguage::Hindi},
        {"fo_FO", SystemLanguage::Faroese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.expected)
            << c.locale << " gave " << engine::SystemLanguageName(engine::SystemLanguageFromLocale(c.locale));
}

TEST_F(ApplicationTest, SystemLanguageReadsLcAllThenLcMessagesThenLang) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        SystemLanguage expected;
    };
    // An empty LC_ALL counts as unset: in the second row the lookup moves on to LC_MESSAGES and
    // gives French.
    const Case cases[] = {
        {"de_DE", "fr_FR", "es_ES", SystemLanguage::German},
        {"", "fr_FR", "es_ES", SystemLanguage::French},
        {std::nullopt, std::nullopt, "es_ES", SystemLanguage::Spanish},
        {std::nullopt, std::nullopt, std::nullopt, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected) << c.lang.value_or("-");
    }
    // The last row left all three variables unset, which alone gives Unknown, so Japanese can come
    // only from the forced value.
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
}

TEST_F(ApplicationTest, QuitAsksTheWorldToQuit) {
    EXPECT_FALSE(world().quitRequested());
    Application::Quit();
    // The request shows at once, without a step, and the process keeps running.
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(ApplicationTest, BuildFactsAndForcedValues) {
    EXPECT_EQ(Application::version(), MIRAFEN_TEST_VERSION);
    EXPECT_EQ(Application::identifier(), "com.mirafen.game");
    EXPECT_EQ(Application::platform(), engine::Platform::LinuxPlayer);
    Application::SetPlatform(engine::Platform::Android);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(Application::platform()), 2);
#ifdef NDEBUG
    EXPECT_FALSE(Application::isDebugBuild());
#else
    EXPECT_TRUE(Application::isDebugBuild());
#endif
}

}  // namespace
