/*
 * Keeps the preferences in a map in memory and mirrors changes to a SQLite table. Opening loads
 * the rows, and reads then come from the map alone. Setters and DeleteKey change an entry and list
 * it as dirty; Flush writes that list in one transaction, and Save also checkpoints. A failed
 * write keeps the list, so the next flush tries it again. A store that cannot be used is moved
 * aside and replaced once; if that does not help, db_ stays null and the map works alone.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// kind says which of the three value columns counts. In WAL mode with synchronous=NORMAL a commit
// is not synced to disk by itself, which is why Save adds a checkpoint.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID;";
// All value columns are replaced on conflict, so a key that changes from string to int leaves no
// old text behind.
constexpr const char* kUpsert =
    "INSERT INTO kv(key,kind,ivalue,fvalue,svalue) VALUES(?1,?2,?3,?4,?5)"
    " ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ivalue=excluded.ivalue,"
    " fvalue=excluded.fvalue, svalue=excluded.svalue";

// Errors that say the file is not a store we can use (not a database, damaged, another schema), as
// opposed to errors of the moment (locked, disk full, no permission).
bool IsUnusable(int rc) {
    // The low byte is the primary code, so extended codes are judged by their family:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// The numbers must follow those of Kind. The kind column stores them too, so renumbering would
// change how existing stores are read.
const char* KindName(int kind) {
    switch (kind) {
        case 1:
            return "an int";
        case 2:
            return "a float";
        case 3:
            return "a string";
        default:
            return "an unreadable value";
    }
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

PrefsStore::PrefsStore() {
    World& world = World::Current();
    path_ = Application::dataPath() + "/" + kFileName;
    Open();
    // The callbacks capture this, so the store has to live as long as they can be called.
    world.AddPhase(Phase::EndOfFrame, PhaseRank::Preferences, [this] { Flush(); });
    world.onPause.Add([this](bool paused) {
        if (paused) Save();
    });
    world.onQuit.Add([this] { Save(); });
}

PrefsStore::~PrefsStore() {
    // Needs the connection, so it comes before Close; changes made since the last flush would be
    // lost without it.
    Flush();
    Close();
}

// ---- values ----

PrefsStore::Node& PrefsStore::Slot(std::string_view key) {
    auto it = map_.find(key);
    // The new entry is not present yet; the setter that asked for it fills it in.
    if (it == map_.end()) it = map_.emplace(std::string(key), Entry{}).first;
    return *it;
}

void PrefsStore::MarkDirty(Node& node) {
    node.second.mismatchLogged = false;
    if (node.second.dirty) return;
    node.second.dirty = true;
    // The dirty flag keeps a node from being listed twice. The list relies on nodes staying in
    // place while other keys are added, and code that erases a listed node must clear the list as
    // well.
    dirty_.push_back(&node);
}

const PrefsStore::Entry* PrefsStore::Readable(std::string_view key, Kind wanted, const char* wantedName) {
    auto it = map_.find(key);
    if (it == map_.end() || !it->second.present) return nullptr;
    Entry& e = it->second;
    if (e.kind == wanted) return &e;
    // One warning per entry until it is changed again, so a read in every frame does not flood the
    // log.
    if (!e.mismatchLogged) {
        e.mismatchLogged = true;
        Log::Warning("Prefs: '" + std::string(key) + "' holds " + KindName(static_cast<int>(e.kind)) +
                     ", read as " + wantedName + "; the default is used");
    }
    return nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    const Entry* e = Readable(key, Kind::Int, "an int");
    return e ? e->i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    const Entry* e = Readable(key, Kind::Float, "a float");
    return e ? e->f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* e = Readable(key, Kind::String, "a string");
    return e ? e->s : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    // An unchanged value causes no disk write. A deleted entry fails the present test even with
    // the same number, so it is stored again.
    if (e.present && e.kind == Kind::Int && e.i == value) return;
    e.kind = Kind::Int;
    e.present = true;
    e.i = value;
    e.s.clear();
    MarkDirty(node);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    if (e.present && e.kind == Kind::Float && SameBits(e.f, value)) return;
    e.kind = Kind::Float;
    e.present = true;
    e.f = value;
    e.s.clear();
    MarkDirty(node);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Node& node = Slot(key);
    Entry& e = node.second;
    if (e.present && e.kind == Kind::String && e.s == value) return;
    e.kind = Kind::String;
    e.present = true;
    e.s.assign(value);
    MarkDirty(node);
}

bool PrefsStore::HasKey(std::string_view key) const {
    auto it = map_.find(key);
    return it != map_.end() && it->second.present;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end() || !it->second.present) return;
    // The entry stays as a marker until the flush has deleted its row. A set before then revives
    // it, and the row is upserted instead.
    it->second.present = false;
    MarkDirty(*it);
}

void PrefsStore::DeleteAll() {
    // Pending changes go too, as the table will be emptied. Keys set afterwards are written after
    // the clear, in the same transaction.
    map_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// ---- writing ----

bool PrefsStore::Flush() {
    if (dirty_.empty() && !clearAll_) return true;
    if (!db_) {
        // Without a database the values stay in the map; this keeps the dirty list from growing
        // and drops deleted entries.
        ForgetWritten();
        return true;
    }
    if (!WriteDirty()) {
        // Copied before the reset and the rollback, since later calls on the connection may
        // replace the message.
        std::string why = sqlite3_errmsg(db_);
        ResetStatements();
        // Autocommit is off only inside a transaction, so a failed BEGIN skips the rollback. After
        // a failed statement or COMMIT the transaction may still be open, and the next BEGIN would
        // then fail.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        // Logged once per run of failures, not at each frame's retry.
        if (!failing_)
            Log::Error("Prefs: could not write '" + path_ + "': " + why +
                       "; the changes are kept and written later");
        failing_ = true;
        return false;
    }
    if (failing_) Log::Info("Prefs: '" + path_ + "' is written again");
    failing_ = false;
    ForgetWritten();
    return true;
}

bool PrefsStore::WriteDirty() {
    // The error message stays with the connection until the next call, so reset only on success.
    auto run = [](sqlite3_stmt* stmt) {
        if (sqlite3_step(stmt) != SQLITE_DONE) return false;
        sqlite3_reset(stmt);
        return true;
    };
    // BEGIN IMMEDIATE asks for the write lock at once, so a file locked by another process fails
    // here, before any row is touched.
    if (!run(begin_)) return false;
    // The clear goes first, or it would delete the rows written below.
    if (clearAll_ && !run(clear_)) return false;
    for (Node* node : dirty_) {
        const std::string& key = node->first;
        const Entry& e = node->second;
        // A key set and deleted between two flushes may have no row; the DELETE then changes
        // nothing and still succeeds.
        sqlite3_stmt* stmt = e.present ? upsert_ : remove_;
        // SQLITE_STATIC makes no copy, so key and value must stay unchanged until the step is
        // done. The bindings are cleared afterwards so that no pointer is left over.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (e.present) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(e.kind));
            if (e.kind == Kind::Int)
                sqlite3_bind_int64(stmt, 3, e.i);
            else
                sqlite3_bind_null(stmt, 3);
            // SQLite keeps no NaN: a float entry with a NULL value reads back as NaN.
            if (e.kind == Kind::Float && !std::isnan(e.f))
                sqlite3_bind_double(stmt, 4, static_cast<double>(e.f));
            else
                sqlite3_bind_null(stmt, 4);
            if (e.kind == Kind::String)
                sqlite3_bind_text(stmt, 5, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(stmt, 5);
        }
        bool ok = run(stmt);
        sqlite3_clear_bindings(stmt);
        if (!ok) return false;
    }
    return run(commit_);
}

void PrefsStore::ResetStatements() {
    for (sqlite3_stmt* stmt : {upsert_, remove_, clear_, begin_, commit_, rollback_})
        sqlite3_reset(stmt);
}

void PrefsStore::ForgetWritten() {
    for (Node* node : dirty_) {
        node->second.dirty = false;
        // Each node is listed once, so an erased one is not met again in this loop.
        if (!node->second.present) map_.erase(map_.find(node->first));
    }
    dirty_.clear();
    clearAll_ = false;
}

void PrefsStore::Save() {
    // The checkpoint runs even when nothing was pending, because earlier frames may have committed
    // without a sync.
    if (!Flush() || !db_) return;
    // PASSIVE does not wait for other connections; BUSY means one of them is in the way and is not
    // reported.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning("Prefs: could not checkpoint '" + path_ + "': " + sqlite3_errmsg(db_));
}

// ---- opening ----

void PrefsStore::Open() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        OpenResult result = TryOpen(error);
        if (result == OpenResult::Ok) return;
        // A failed open can still leave a handle, and a failed load some entries. Both must go
        // before the file is moved or the store runs from memory.
        Close();
        map_.clear();
        // Only the first attempt may move the file; a fresh store that is unusable too ends the
        // loop.
        if (result == OpenResult::Unusable && attempt == 0) {
            Log::Error("Prefs: '" + path_ + "' is not a usable preferences store (" + error + ")");
            if (MoveAside()) continue;
        } else {
            Log::Error("Prefs: could not open '" + path_ + "' (" + error + ")");
        }
        break;
    }
    Log::Error("Prefs: preferences are kept in memory only for this run");
}

PrefsStore::OpenResult PrefsStore::TryOpen(std::string& error) {
    // NOMUTEX leaves out the connection's own lock, so two threads must not use the store at once.
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsUnusable(code) ? OpenResult::Unusable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // Reported as Failed whatever the code, so the file is not moved aside when it could not
        // even be opened.
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Opening may wait for another process's recovery; frame writes never wait (a busy file is retried
    // next frame).
    sqlite3_busy_timeout(db_, 1000);
    // SQLite reads the file lazily, so one that is no database shows itself here and not in
    // sqlite3_open_v2.
    rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // A file system without shared memory keeps the old journal; the store still works, only slower.
    sqlite3_stmt* mode = nullptr;
    if (Prepare("PRAGMA journal_mode", &mode) && sqlite3_step(mode) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        if (!text || std::string(text) != "wal")
            Log::Warning("Prefs: '" + path_ + "' runs in journal mode '" + (text ? text : "?") +
                         "', not WAL");
    }
    sqlite3_finalize(mode);

    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", &check)) return fail(sqlite3_errcode(db_));
    rc = sqlite3_step(check);
    std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    // quick_check gives the single row "ok" when it finds nothing wrong; otherwise the first row
    // describes a problem and is enough to reject the file.
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return OpenResult::Unusable;
    }

    // Compiled after the setup, as the table has to exist. A kv table that lacks one of the
    // columns fails here with SQLITE_ERROR, which counts as unusable.
    if (!Prepare(kUpsert, &upsert_) || !Prepare("DELETE FROM kv WHERE key=?1", &remove_) ||
        !Prepare("DELETE FROM kv", &clear_) || !Prepare("BEGIN IMMEDIATE", &begin_) ||
        !Prepare("COMMIT", &commit_) || !Prepare("ROLLBACK", &rollback_))
        return fail(sqlite3_errcode(db_));
    OpenResult loaded = Load(error);
    sqlite3_busy_timeout(db_, 0);
    return loaded;
}

bool PrefsStore::Prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
}

PrefsStore::OpenResult PrefsStore::Load(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, kind, ivalue, fvalue, svalue FROM kv", &select)) {
        error = sqlite3_errmsg(db_);
        return IsUnusable(sqlite3_errcode(db_)) ? OpenResult::Unusable : OpenResult::Failed;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        int kind = sqlite3_column_int(select, 1);
        Entry e;
        e.present = true;
        // Stays so unless kind and column type agree. The entry is present but not dirty, so
        // HasKey is true and the row is left as it is until the key is set or deleted.
        e.kind = Kind::Unreadable;
        if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // 3000000000 is above 2147483647, so it stays Unreadable rather than being narrowed to
            // another number.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                e.kind = Kind::Int;
                e.i = static_cast<int32_t>(v);
            }
        } else if (kind == static_cast<int>(Kind::Float)) {
            int type = sqlite3_column_type(select, 3);
            double v = sqlite3_column_double(select, 3);
            // A finite number beyond float's range has no float to become (converting it is undefined).
            bool fits =
                !std::isfinite(v) || std::abs(v) <= static_cast<double>(std::numeric_limits<float>::max());
            if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && fits) {
                e.kind = Kind::Float;
                e.f = static_cast<float>(v);
            } else if (type == SQLITE_NULL) {
                e.kind = Kind::Float;
                e.f = std::numeric_limits<float>::quiet_NaN();
            }
        } else if (kind == static_cast<int>(Kind::String) && sqlite3_column_type(select, 4) == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
            e.kind = Kind::String;
            e.s.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 4)));
        }
        if (e.kind == Kind::Unreadable)
            Log::Warning("Prefs: the stored value of '" + key + "' is unreadable (kind " +
                         std::to_string(kind) + "); it reads as the default");
        map_.insert_or_assign(std::move(key), std::move(e));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return IsUnusable(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Needs the connection closed first, as Open does, so that the files are renamed with no handle on
// them. False leaves the caller with preferences in memory only.
bool PrefsStore::MoveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Copies already there, by number (the bare suffix is 0), so the newest gets the next number and the
    // oldest go: the evidence of the latest damage always survives.
    const fs::path store(path_);
    const std::string stem = store.filename().string() + kCorruptSuffix;
    auto nameOf = [&](long long n) {
        return (store.parent_path() / (n == 0 ? stem : stem + "." + std::to_string(n))).string();
    };
    std::vector<long long> numbers;
    for (const auto& entry : fs::directory_iterator(store.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (name == stem) {
            numbers.push_back(0);
        } else if (name.size() > stem.size() + 1 && name.size() <= stem.size() + 13 &&
                   name.compare(0, stem.size() + 1, stem + ".") == 0 &&
                   name.find_first_not_of("0123456789", stem.size() + 1) == std::string::npos) {
            // The length test above lets 1 to 12 digits through, which fit a long long, so stoll
            // cannot overflow.
            numbers.push_back(std::stoll(name.substr(stem.size() + 1)));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    std::string aside = nameOf(numbers.empty() ? 0 : numbers.back() + 1);
    // One place is for the copy about to be made. If kKeptCorrupt were 3, copies 0, 1 and 2 would
    // lose 0 (0 + 2 < 3) and the new one would get 3, leaving 1, 2 and 3.
    size_t keepOld = kKeptCorrupt - 1;
    for (size_t i = 0; i + keepOld < numbers.size(); ++i) {
        fs::remove(nameOf(numbers[i]), ec);
        fs::remove(nameOf(numbers[i]) + "-wal", ec);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("Prefs: could not move '" + path_ + "' aside: " + ec.message());
        return false;
    }
    // The journal belongs to the old file; a fresh store must not replay it.
    fs::rename(path_ + "-wal", aside + "-wal", ec);
    // Removes a journal that could not be renamed. The -shm file is only an index that SQLite
    // rebuilds, so it is not kept. Errors are ignored, as either file may be absent.
    fs::remove(path_ + "-wal", ec);
    fs::remove(path_ + "-shm", ec);
    Log::Error("Prefs: moved '" + path_ + "' to '" + aside + "'; a fresh store is made");
    return true;
}

void PrefsStore::Close() {
    // Statements are finalized before the connection closes. Finalizing null does nothing, so a
    // TryOpen that stopped halfway can be closed as well, and the nulls set here allow a second
    // call.
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &clear_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace engine
