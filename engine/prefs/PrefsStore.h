#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The world's preferences: an in-memory map over one SQLite file (WAL, synchronous NORMAL) in the data
// folder. Keys changed during a frame are written in one transaction at the frame's end, so a crash
// loses at most the last frame and never leaves half of one. A file that is not a usable store is moved
// aside and a fresh one made; when no file can be opened the keys live in memory for the run.
class PrefsStore : public Service {
public:
    static constexpr const char* kFileName = "prefs.db";
    // The suffix of a store file moved aside; a number follows when one is already there, one higher
    // than the highest there.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // Moved-aside copies kept, the newest one included; older ones are deleted.
    static constexpr int kKeptCorrupt = 5;

    PrefsStore();
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue);
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction; a failed write keeps them for the next flush.
    // Returns false when the write failed.
    bool Flush();
    // Flush, then a checkpoint so the changes survive a power cut as well as a crash.
    void Save();

    const std::string& path() const { return path_; }
    // False when the keys live in memory only.
    bool persistent() const { return db_ != nullptr; }
    size_t pendingCount() const { return dirty_.size(); }

private:
    enum class Kind : uint8_t { Int = 1, Float = 2, String = 3, Unreadable = 255 };
    struct Entry {
        Kind kind = Kind::Int;
        bool present = false;  // false: deleted, to be removed from the file at the next flush
        bool dirty = false;
        bool mismatchLogged = false;
        int32_t i = 0;
        float f = 0;
        std::string s;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    using Node = Map::value_type;

    enum class OpenResult { Ok, Unusable, Failed };
    void Open();
    OpenResult TryOpen(std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt);
    OpenResult Load(std::string& error);
    bool MoveAside();
    void Close();
    bool WriteDirty();
    void ResetStatements();
    void ForgetWritten();

    Node& Slot(std::string_view key);
    void MarkDirty(Node& node);
    const Entry* Readable(std::string_view key, Kind wanted, const char* wantedName);

    std::string path_;
    Map map_;
    std::vector<Node*> dirty_;
    bool clearAll_ = false;
    bool failing_ = false;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
