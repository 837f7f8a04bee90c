// The saved data as the game reads it: a store file of random rows (the keys the SDK keeps and others,
// any kind, any column types and values) opened through the real SQLite path, then read, counted on and
// written back by the SDK's managers over a few frames.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/I18nManager.h"
#include "loomkit/core/MFBootstrapper.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/services/ABTestingManager.h"

namespace {

namespace fs = std::filesystem;
using namespace Mirafen::Loomkit;

// About half the rows take their key from this list, so the managers find odd values under names
// they really read; random strings alone would seldom hit one.
const char* const kKeys[] = {
    MFDataManager::PLAYER_LAUNCH_COUNT,
    MFDataManager::PLAYER_GAME_COUNT,
    MFDataManager::ADVERTISING_ID,
    MFDataManager::VIBRATION,
    MFDataManager::SOUNDEFFECT,
    MFDataManager::SOUNDEFFECT_VOLUME,
    MFDataManager::SOUNDMUSIC,
    MFDataManager::SOUNDMUSIC_VOLUME,
    MFDataManager::ADSSHOW,
    MFDataManager::AB_PLAYER_SAMPLE,
    MFDataManager::EMBERGATE_REVENUE,
    MFDataManager::LANGUAGE,
    MFDataManager::INTERSTITIALS_NB,
    MFDataManager::REWARDEDS_NB,
    MFDataManager::TIMESTAMP,
    MFDataManager::DEBUG_OPENED,
    MFDataManager::MMP_EVENT_PENDING,
    "MMP_EVENT_10_interstitials_watched",
    "RATE_POPUP_SHOWN",
    "RATE_POPUP_DONE",
};

// Follows the data path set in LLVMFuzzerInitialize, so the file written here is the one the
// game's store opens.
fs::path StorePath() {
    return fs::path(engine::Application::dataPath()) / engine::PrefsStore::kFileName;
}

// Binds a null, integer, real, text or blob, whatever type the column declares. SQLite treats a
// declared type as a preference: in the INTEGER column the text "12" is stored as the number 12,
// while "abc" stays text, so readers can meet a type the column does not name.
void Bind(FuzzedDataProvider& p, sqlite3_stmt* stmt, int column) {
    switch (p.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            sqlite3_bind_null(stmt, column);
            break;
        case 1:
            sqlite3_bind_int64(stmt, column, p.ConsumeIntegral<int64_t>());
            break;
        case 2:
            sqlite3_bind_double(stmt, column, p.ConsumeFloatingPoint<double>());
            break;
        case 3: {
            std::string text = p.ConsumeRandomLengthString(64);
            // SQLITE_TRANSIENT makes SQLite copy the bytes now; the string is gone at the end of
            // this case, before the statement is stepped.
            sqlite3_bind_text(stmt, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string blob = p.ConsumeRandomLengthString(16);
            sqlite3_bind_blob(stmt, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        }
    }
}

// A store file in the schema the store makes, holding the rows the input describes.
void WriteStore(FuzzedDataProvider& p) {
    std::error_code ec;
    // The write-ahead log and its shared-memory index belong to the old database file, so they go
    // with it; left behind, they could be taken for part of the new one.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(StorePath().string() + suffix, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(StorePath().c_str(), &db) != SQLITE_OK) {
        // sqlite3_open usually hands back a handle even when it fails, so it is closed on this
        // path too; closing null does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL,"
                 " svalue TEXT) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // OR REPLACE lets a repeated key overwrite the earlier row, so the last one drawn wins.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1,?2,?3,?4,?5)", -1, &insert, nullptr);
    int rows = p.ConsumeIntegralInRange<int>(0, 40);
    // Stops once the input is used up, since further draws would only return their lowest values
    // and add rows that no input byte describes.
    for (int i = 0; i < rows && p.remaining_bytes() > 0; ++i) {
        std::string key =
            p.ConsumeBool()
                ? ADataManager::GetKey(kKeys[p.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)])
                : p.ConsumeRandomLengthString(24);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Half the time the kind is 1 to 3, otherwise it is any value at all, null included.
        if (p.ConsumeBool())
            sqlite3_bind_int(insert, 2, p.ConsumeIntegralInRange<int>(1, 3));
        else
            Bind(p, insert, 2);
        // All three value columns are filled whatever the kind says, so a row may hold values that
        // disagree with it.
        for (int column = 3; column <= 5; ++column)
            Bind(p, insert, column);
        // The result is ignored: a row whose kind is null breaks NOT NULL and is left out, and the
        // loop goes on with the next.
        sqlite3_step(insert);
        // A stepped statement takes new bindings only after a reset, and a reset alone keeps the
        // old ones.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void Frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i)
        world.Step(1.0 / 60.0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    engine::Application::SetDataPath((fuzz::TempDir() / "data").string());
    fs::create_directories(fuzz::TempDir() / "data");
    // The roots are set once, since the content is the same for each run and only the store file
    // changes.
    engine::Resources::SetRoots({fs::path(MIRAFEN_SOURCE_DIR) / "content" / "Resources"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider p(data, size);
    // The store is complete and closed before the world and the managers exist, so they start from
    // these rows.
    WriteStore(p);
    auto world = std::make_unique<engine::World>();
    MFBootstrapper::ExecuteMFManager();
    Frames(*world, 2);
    MFManager* hub = MFManager::instance.get();
    MFDataManager* saved = hub ? hub->dataManager() : nullptr;
    if (saved) {
        (void)saved->GetPlayerLaunchCount();
        (void)saved->GetDiffTimestamp();
        (void)saved->GetSoundEffect();
        (void)saved->GetSoundMusic();
        (void)saved->GetEmbergateRevenue();
        (void)saved->GetPendingMmpEvents();
        (void)saved->GetAdvertisingId();
        saved->IncrementPlayerLaunchCount();
        saved->IncrementInterstitialsNb();
        saved->IncrementRewardedsNb();
        // These draws use what the rows left of the input; when nothing is left they give the
        // lowest int and false.
        saved->IncrementLevelPlayed(p.ConsumeIntegral<int>(), p.ConsumeBool());
        hub->OnGameStarted(p.ConsumeIntegral<int>());
        hub->OnGameFinished(p.ConsumeBool());
        if (auto* ab = hub->abTestingManager()) (void)ab->IsPlayerSampleContains("a");
        if (auto* i18n = hub->i18nManager()) (void)i18n->GetString("HELLO");
        if (auto* sound = hub->soundManager()) {
            (void)sound->AreEffectsEnabled();
            (void)sound->GetEffectsVolume();
            (void)sound->GetMusicVolume();
        }
    }
    // Two more frames run on the changed data before the world goes, and it goes before the next
    // run deletes the store file.
    Frames(*world, 2);
    world.reset();
    return 0;
}
