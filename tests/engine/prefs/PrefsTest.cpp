/*
 * Drives the Prefs getters and setters against a real SQLite file in the fixture's temp folder and
 * checks both sides: what the getters return, and what rows a second connection finds on disk. A
 * typical test sets keys, lets Step() finish a frame so that pending changes are written, then
 * reads the rows or calls RecreateWorld() so that the next reads must come from the file. Other
 * tests plant bad rows, damaged files, a held write lock or an unusable folder first, and check
 * that the getters fall back to defaults and that the trouble is logged.
 */
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreFile.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public testing_support::WorldFixture {
protected:
    // The data path is set after the base SetUp and before a test touches Prefs, so the store file
    // lands in this test's temp folder.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetDataPath(tempDir().string());
    }
    // The base teardown runs while the data path still points at the temp folder; the settings are
    // reset only after it.
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Application::ResetSettings();
    }
    std::string dbPath() const { return (tempDir() / engine::PrefsStore::kFileName).string(); }
    // Carries just the path. Rows() opens a new connection for each call, so it sees committed
    // data only, and it opens without the create flag, so asking about a missing file gives an
    // empty map and leaves no file behind.
    StoreFile file() const { return StoreFile(dbPath()); }
    // Replaces the whole file with exactly these bytes. The stream is a temporary that closes at
    // the end of the statement, so the data is written out before the caller goes on.
    void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A file that can't be opened reads as an empty string, so a missing copy shows up as a
    // mismatch with the expected bytes.
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PrefsTest, ValuesComeBackExactlyAfterARestart) {
    // The smallest positive float; a detour through fixed six-decimal text would turn it into
    // zero.
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The length is needed: without it the string would end at the embedded NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("third", 1.f / 3.f);
    Prefs::SetFloat("tiny", tiny);
    Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a double as NULL, and a NULL column reads back as 0.0, so this
    // key checks that NaN survives that detour.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetString("empty", "");
    Prefs::SetString("utf8", "Héllo ★");
    Prefs::SetString("nul", withNul);
    Step();
    RecreateWorld();

    EXPECT_EQ(Prefs::GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("third", 0), 1.f / 3.f);
    EXPECT_EQ(Prefs::GetFloat("tiny", 0), tiny);
    EXPECT_EQ(Prefs::GetFloat("inf", 0), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 0)));
    // An empty string is a stored value, not a missing key: the default "d" must not come back.
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "d"), "");
    EXPECT_EQ(Prefs::GetString("utf8"), "Héllo ★");
    EXPECT_EQ(Prefs::GetString("nul"), withNul);
    EXPECT_EQ(Prefs::GetInt("absent", 42), 42);
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

// Destroy hooks run in the deferred destruction just before the flush, so their writes land the same frame.
struct SavesOnDestroy : engine::Component {
    void OnDestroy() override { Prefs::SetInt("destroyed", 1); }
};

TEST_F(PrefsTest, ChangesReachTheFileAtTheEndOfTheFrame) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    EXPECT_EQ(Prefs::GetInt("a"), 1) << "reads see the change before any write";
    // No frame has ended yet, so the second connection finds no rows, whether or not the file and
    // its table exist by now.
    EXPECT_TRUE(file().Rows().empty());

    auto* go = engine::GameObject::Create("saver");
    go->AddComponent<SavesOnDestroy>();
    engine::Destroy(go);
    Step();
    EXPECT_EQ(file().Rows(),
              (std::map<std::string, std::string>{{"a", "i:1"}, {"b", "s:two"}, {"destroyed", "i:1"}}));

    Prefs::SetInt("a", 5);
    Prefs::SetFloat("c", 0.5f);
    // The file still holds last frame's value: the new one waits in memory until Step().
    EXPECT_EQ(file().Rows().at("a"), "i:1");
    Step();
    EXPECT_EQ(file().Rows().at("a"), "i:5");
    // Rows() formats floats with std::to_string, hence six decimals; 0.5 is exact in binary, so
    // the text is too.
    EXPECT_EQ(file().Rows().at("c"), "f:0.500000");
}

// No Step() is called here, so the rows found can't come from the end-of-frame write.
TEST_F(PrefsTest, PauseQuitAndSaveWriteAtOnce) {
    struct Case {
        const char* name;
        std::function<void(testing_support::WorldFixture&)> trigger;
    };
    auto cases = {
        Case{"pause", [](auto&) { engine::World::Current().SetPaused(true); }},
        Case{"save", [](auto&) { Prefs::Save(); }},
        Case{"quit", [](auto&) { engine::World::Current().Quit(); }},
    };
    for (const Case& c : cases) {
        // Gives each case a world not yet paused or quit. The file stays, so the second pass
        // starts with "s:pause" on disk and succeeds only if Save() replaces it with "s:save".
        RecreateWorld();
        Prefs::SetString("trigger", c.name);
        c.trigger(*this);
        // Indexing the map gives an empty string for a missing key, so a lost write is reported as
        // a mismatch and doesn't throw as at() would.
        EXPECT_EQ(file().Rows()["trigger"], std::string("s:") + c.name) << c.name;
    }
}

TEST_F(PrefsTest, ReadingAnotherTypeGivesTheDefaultWithOneLogLine) {
    Prefs::SetString("name", "Mira");
    Prefs::SetInt("level", 3);
    Prefs::SetFloat("volume", 0.25f);

    EXPECT_EQ(Prefs::GetInt("name", 7), 7);
    // The same wrong read again, to show that the message for a key is not repeated: the count
    // below stays at 1.
    EXPECT_EQ(Prefs::GetInt("name", 7), 7);
    // No conversion takes place: the stored int 3 doesn't become 3.0, the caller's 1.5 comes back.
    EXPECT_EQ(Prefs::GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("volume", "dflt"), "dflt");
    EXPECT_EQ(log().Count("'name' holds a string, read as an int"), 1) << log().Dump();
    EXPECT_TRUE(log().Contains("'level' holds an int, read as a float"));
    EXPECT_TRUE(log().Contains("'volume' holds a float, read as a string"));

    Prefs::SetInt("name", 9);
    EXPECT_EQ(Prefs::GetInt("name", 7), 9) << "a new write with the other type replaces the value";
}

TEST_F(PrefsTest, UnreadableStoredValuesReadAsTheDefault) {
    // Builds the table by hand before the first Prefs call. Kinds 1, 2 and 3 are int, float and
    // string, as StoreFile::Rows reads them. 'seven' stays text because SQLite's INTEGER affinity
    // converts only text that looks like a number; 9000000000 fits SQLite's 64 bits but not an
    // int; -1e300 fits a double but not a float.
    ASSERT_TRUE(
        file().Exec("CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, fvalue "
                    "REAL, svalue TEXT)"
                    " WITHOUT ROWID;"
                    "INSERT INTO kv VALUES('int_as_text', 1, 'seven', NULL, NULL);"
                    "INSERT INTO kv VALUES('too_big', 1, 9000000000, NULL, NULL);"
                    "INSERT INTO kv VALUES('float_too_big', 2, NULL, -1e300, NULL);"
                    "INSERT INTO kv VALUES('odd_kind', 9, 1, 1.0, 'x');"
                    "INSERT INTO kv VALUES('no_text', 3, NULL, NULL, NULL);"
                    "INSERT INTO kv VALUES('fine', 1, 12, NULL, NULL);"));

    // The default -1 tells a refusal from a silent conversion: SQLite would turn 'seven' into 0,
    // and cutting 9000000000 to 32 bits would give 410065408.
    EXPECT_EQ(Prefs::GetInt("int_as_text", -1), -1);
    EXPECT_EQ(Prefs::GetInt("too_big", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("float_too_big", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetInt("odd_kind", -1), -1);
    EXPECT_EQ(Prefs::GetString("no_text", "d"), "d");
    // Bad rows don't spoil their neighbours; the sound one is still read.
    EXPECT_EQ(Prefs::GetInt("fine", -1), 12);
    for (const char* key : {"int_as_text", "too_big", "float_too_big", "odd_kind", "no_text"})
        EXPECT_TRUE(log().Contains(std::string("stored value of '") + key + "' is unreadable")) << key;

    // A key whose value can't be read can still be deleted, and the deletion reaches its row in
    // the file.
    Prefs::DeleteKey("odd_kind");
    Step();
    EXPECT_EQ(file().Rows().count("odd_kind"), 0u);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Step();
    Prefs::DeleteKey("a");
    // The deletion shows in reads at once, before the file has changed.
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    Step();
    EXPECT_EQ(file().Rows(), (std::map<std::string, std::string>{{"b", "i:2"}}));

    // Keys written after DeleteAll in the same frame survive it.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetInt("c", 3);
    Prefs::Save();
    // Exactly one row: DeleteAll removed "b" from the file, and the later write of "c" was neither
    // lost nor cleared with it.
    EXPECT_EQ(file().Rows(), (std::map<std::string, std::string>{{"c", "i:3"}}));
    RecreateWorld();
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);

    // A key deleted and written again within one frame ends up written.
    Prefs::DeleteKey("c");
    Prefs::SetInt("c", 4);
    Step();
    EXPECT_EQ(file().Rows().at("c"), "i:4");
}

TEST_F(PrefsTest, CorruptStoreFileIsMovedAsideAndTheGameGoesOn) {
    // A store whose pages are damaged: build a real one, then overwrite its middle.
    {
        // 400 values of 40 characters come to at least 16000 bytes, enough to pass the size check
        // below and leave plenty to damage.
        for (int i = 0; i < 400; ++i)
            Prefs::SetString("key" + std::to_string(i), std::string(40, 'x'));
        Prefs::Save();
        // Lets go of the store before its file is read. When a database uses a write-ahead log,
        // SQLite moves the logged pages into the main file as the last connection closes.
        world_.reset();
    }
    std::string damaged = ReadFile(dbPath());
    ASSERT_GT(damaged.size(), 8192u);
    // The first 4096 bytes, SQLite's header among them, stay intact, so the file still looks like
    // a database and the damage shows only in later pages. The "text" case fails on the header
    // itself.
    std::memset(damaged.data() + 4096, 0x5a, damaged.size() - 4096);

    struct Case {
        const char* name;
        std::string bytes;
        const char* aside;
    };
    // The order matters: the first case leaves ".corrupt" behind, so the second copy has to take
    // the next name, ".corrupt.1".
    auto cases = {Case{"text", "these are not the preferences you are looking for", ".corrupt"},
                  Case{"damaged pages", damaged, ".corrupt.1"}};
    for (const Case& c : cases) {
        world_.reset();
        // A log left from the earlier store could otherwise be applied to the bytes planted next.
        fs::remove(dbPath() + "-wal");
        fs::remove(dbPath() + "-shm");
        WriteFile(dbPath(), c.bytes);
        world_ = std::make_unique<engine::World>();
        // Drops what was logged so far, so the message expected below must come from the first
        // Prefs call onwards.
        log().Clear();

        EXPECT_EQ(Prefs::GetInt("key1", -5), -5) << c.name;
        EXPECT_TRUE(log().Contains("is not a usable preferences store")) << c.name << "\n" << log().Dump();
        // The damaged file is kept byte for byte under its new name.
        EXPECT_EQ(ReadFile(dbPath() + c.aside), c.bytes) << c.name;

        Prefs::SetInt("after", 1);
        Step();
        // Proves that the replacement store really is on disk and not just in memory.
        RecreateWorld();
        EXPECT_EQ(Prefs::GetInt("after"), 1) << c.name;
        EXPECT_EQ(file().IntegrityCheck(), "ok") << c.name;
    }
}

TEST_F(PrefsTest, OnlyTheNewestDamagedCopiesAreKept) {
    // Copies left by earlier damage, as far as a thousand of them.
    world_.reset();
    // The unnumbered copy and numbers 1 to 999 make a thousand, so the next free number has one
    // digit more than the rest.
    WriteFile(dbPath() + ".corrupt", "copy 0");
    for (int n = 1; n <= 999; ++n)
        WriteFile(dbPath() + ".corrupt." + std::to_string(n), "copy " + std::to_string(n));
    // A journal belongs to its copy and has to go with it; left alone, it would match the prefix
    // below and spoil the comparison.
    WriteFile(dbPath() + ".corrupt.7-wal", "journal of copy 7");
    WriteFile(dbPath(), "the latest damage");
    world_ = std::make_unique<engine::World>();

    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    // The next number follows numeric order; by text "1000" would sort before "999".
    EXPECT_EQ(ReadFile(dbPath() + ".corrupt.1000"), "the latest damage");
    EXPECT_EQ(ReadFile(dbPath() + ".corrupt.999"), "copy 999") << "the latest damage replaced no copy";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tempDir()))
        if (entry.path().filename().string().rfind("prefs.db.corrupt", 0) == 0)
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> newest;
    // Counts back from 1000 to get as many names as the store keeps; with a limit of 3 they would
    // be 998, 999 and 1000.
    for (int n = 1000 - engine::PrefsStore::kKeptCorrupt + 1; n <= 1000; ++n)
        newest.push_back("prefs.db.corrupt." + std::to_string(n));
    // Both lists are sorted as text, since directory order is unspecified.
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(left, newest);
    Prefs::SetInt("a", 1);
    Step();
    EXPECT_EQ(file().IntegrityCheck(), "ok");
}

TEST_F(PrefsTest, AWriteThatFailsIsKeptAndRetried) {
    Prefs::SetInt("a", 1);
    Step();
    // Another connection holding the write lock makes the store's transaction fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without having to change a row.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Prefs::SetInt("a", 2);
    Prefs::SetInt("b", 3);
    // Three frames end under the lock, yet the failure is logged once, not once a frame.
    Step(3);
    EXPECT_EQ(log().Count("could not write"), 1) << log().Dump();

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again here: the rows below come from the changes kept since the failed write.
    Step();
    EXPECT_EQ(file().Rows(), (std::map<std::string, std::string>{{"a", "i:2"}, {"b", "i:3"}}));
    EXPECT_TRUE(log().Contains("is written again"));
}

TEST_F(PrefsTest, AStoreThatCannotOpenKeepsKeysInMemory) {
    // The data folder's place is taken by a plain file, so no store file can be made there.
    std::string blocked = (tempDir() / "blocked").string();
    WriteFile(blocked, "x");
    engine::Application::SetDataPath(blocked + "/data");
    // The new world opens its store under the blocked path; the world from SetUp began with the
    // usable one.
    RecreateWorld();

    Prefs::SetInt("a", 1);
    Step();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    // persistent() tells the two states apart, since the getters and setters work the same in
    // both.
    EXPECT_FALSE(world().GetService<engine::PrefsStore>().persistent());
    EXPECT_TRUE(log().Contains("kept in memory only")) << log().Dump();
}

}  // namespace
