/*
 * Checks which URLs are refused, how an accepted one is handed to the opener program and where
 * handlers for other schemes are looked up. The opener is a child process that runs on its own, so
 * a test must call UrlOpener::Reap(true) before it reads RecordedArgs() or looks for an exit code
 * in the log.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "tests/engine/platform/ScopedEnv.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Application;
using engine::UrlOpener;
namespace fs = std::filesystem;

// The desktop's handler lists point into the test's folder, and the opener is a script that writes each
// argument it gets on its own line.
class OpenUrlTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        const std::string t = tempDir().string();
        // With the real folders, a handler installed on the machine could make a scheme such as
        // "market" acceptable and break the refusal tests.
        env.Set("XDG_CONFIG_HOME", t + "/config");
        env.Set("XDG_CONFIG_DIRS", t + "/etc");
        env.Set("XDG_DATA_HOME", t + "/share");
        env.Set("XDG_DATA_DIRS", t + "/usr/share");
        fs::create_directories(t + "/share/applications");
        recorder = t + "/record-opener";
        // The script derives its output name from its own path, which is where RecordedArgs()
        // looks. The temporary stream closes at the end of this statement; Linux will not execute
        // a file that is still open for writing.
        std::ofstream(recorder)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.args\"; done\n"
               "exit ${OPENER_EXIT:-0}\n";
        fs::permissions(recorder, fs::perms::owner_all);
        UrlOpener::SetProgram(recorder);
    }
    void TearDown() override {
        // Wait for the children first, so that none is still writing into this test's folder while
        // the fixture is taken down.
        UrlOpener::Reap(true);
        Application::ResetSettings();
        WorldFixture::TearDown();
    }
    std::string RecordedArgs() {
        // If no opener ran, the file does not exist and the result is an empty string.
        std::ifstream in(recorder + ".args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = tempDir() / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    ScopedEnv env;
    std::string recorder;
};

TEST_F(OpenUrlTest, RefusesWithoutCrashingAndSaysWhy) {
    struct Case {
        std::string url;
        const char* logged;
    };
    // The 9000 letters also lack a scheme, yet the length is what gets reported, so that check
    // comes first. "-e/evil" could pass for an option of the opener, and a scheme may not start
    // with a digit.
    const Case cases[] = {
        {"market://details?id=com.mirafen.game", "no handler for 'market:'"},
        {"", "empty or overlong"},
        {std::string(9000, 'a'), "empty or overlong"},
        {"www.example.com/page", "not an absolute URL"},
        {"-e/evil", "not an absolute URL"},
        {"1http://example.com", "not an absolute URL"},
        {"https://example.com/a b", "spaces or control characters"},
        {"https://example.com/\n--help", "spaces or control characters"},
        {"javascript:alert(1)", "no handler for 'javascript:'"},
        {"file:///etc/passwd", "no handler for 'file:'"},
    };
    for (const Case& c : cases) {
        log().Clear();
        EXPECT_FALSE(Application::OpenURL(c.url)) << c.url;
        EXPECT_TRUE(log().Contains(c.logged)) << c.url << "\n" << log().Dump();
    }
    // Without the wait, an opener started by mistake might not have written yet, and the empty
    // result would prove nothing.
    UrlOpener::Reap(true);
    EXPECT_EQ(RecordedArgs(), "") << "nothing was started";
}

TEST_F(OpenUrlTest, MissingOpenerIsRefused) {
    for (const char* program : {"/nonexistent/xdg-open", "mirafen-no-such-opener"}) {
        UrlOpener::SetProgram(program);
        log().Clear();
        EXPECT_FALSE(Application::OpenURL("https://example.com/")) << program;
        EXPECT_TRUE(log().Contains("is not available")) << log().Dump();
    }
}

TEST_F(OpenUrlTest, UrlReachesTheOpenerAsOneArgumentWithoutAShell) {
    const std::string pwned = (tempDir() / "pwned").string();
    // A shell would expand ${IFS} to whitespace and run touch. Writing it this way keeps literal
    // spaces out of the URL, which would get it refused before the opener started.
    const std::string url =
        "https://example.test/?q=`touch${IFS}" + pwned + "`;touch${IFS}" + pwned + "|x&y=$(id)'\"";
    ASSERT_TRUE(Application::OpenURL(url));
    UrlOpener::Reap(true);
    EXPECT_EQ(RecordedArgs(), url + "\n");
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_EQ(UrlOpener::pending(), 0u);
}

TEST_F(OpenUrlTest, FailingOpenerIsLoggedWhenItExits) {
    // Set this before the URL is opened, because the child gets its environment when it starts.
    env.Set("OPENER_EXIT", "4");
    // True means only that the opener was started; its failure is known once it has been reaped.
    EXPECT_TRUE(Application::OpenURL("https://example.com/x"));
    UrlOpener::Reap(true);
    EXPECT_TRUE(log().Contains("could not open 'https://example.com/x' (exit 4)")) << log().Dump();
}

TEST_F(OpenUrlTest, OtherSchemesNeedARegisteredHandler) {
    struct Case {
        const char* file;
        const char* text;
        const char* scheme;
        bool expected;
    };
    // Between them the rows use all four folders set up by the fixture. A removed association or
    // an empty handler value does not count as a handler.
    const Case cases[] = {
        {"config/mimeapps.list", "[Default Applications]\nx-scheme-handler/mirafen=game.desktop\n", "mirafen",
         true},
        {"etc/mimeapps.list", "[Added Associations]\nx-scheme-handler/mailto=mail.desktop;\n", "mailto",
         true},
        {"usr/share/applications/mimeinfo.cache", "[MIME Cache]\nx-scheme-handler/steam=steam.desktop;\n",
         "steam", true},
        {"share/applications/chat.desktop", "[Desktop Entry]\nMimeType=text/plain;x-scheme-handler/irc;\n",
         "irc", true},
        {"share/applications/mimeapps.list", "[Removed Associations]\nx-scheme-handler/tel=phone.desktop\n",
         "tel", false},
        {"share/applications/mimeapps.list", "[Default Applications]\nx-scheme-handler/sms=\n", "sms", false},
    };
    // Each file is written after earlier lookups, so lists remembered from the first lookup would
    // miss it. The files stay in place, and the "mirafen" handler is needed again below.
    for (const Case& c : cases) {
        Write(c.file, c.text);
        EXPECT_EQ(UrlOpener::HasSchemeHandler(c.scheme), c.expected) << c.scheme;
    }
    EXPECT_TRUE(UrlOpener::HasSchemeHandler("https"));
    EXPECT_FALSE(UrlOpener::HasSchemeHandler("market"));

    // The scheme is matched without regard to case, but the opener receives the URL exactly as it
    // was given.
    EXPECT_TRUE(Application::OpenURL("MIRAFEN://open/shop"));
    UrlOpener::Reap(true);
    EXPECT_EQ(RecordedArgs(), "MIRAFEN://open/shop\n");
}

}  // namespace
