#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

// The store file as another process sees it: its own connection, opened and closed around each read.
class StoreFile {
public:
    explicit StoreFile(std::string path) : path_(std::move(path)) {}

    // key -> "i:4", "f:0.5", "s:text", "n" for a NULL-valued float; empty when the file has no table.
    std::map<std::string, std::string> Rows() const {
        std::map<std::string, std::string> rows;
        Query("SELECT key, kind, ivalue, fvalue, svalue FROM kv", [&](sqlite3_stmt* s) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            sqlite3_column_bytes(s, 0));
            int kind = sqlite3_column_int(s, 1);
            std::string v;
            if (kind == 1) v = "i:" + std::to_string(sqlite3_column_int64(s, 2));
            if (kind == 2)
                v = sqlite3_column_type(s, 3) == SQLITE_NULL
                        ? "n"
                        : "f:" + std::to_string(sqlite3_column_double(s, 3));
            if (kind == 3)
                v = "s:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)),
                                       sqlite3_column_bytes(s, 4));
            rows[key] = v;
        });
        return rows;
    }

    // The first row of `PRAGMA integrity_check` ("ok" for a sound file).
    std::string IntegrityCheck() const {
        std::string verdict = "cannot open";
        Query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
            if (verdict == "cannot open") verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        });
        return verdict;
    }

    // Runs statements that return nothing; false on error.
    bool Exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(path_.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    template <class F>
    bool Query(const std::string& sql, F&& onRow) const {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        bool ok = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        if (ok) {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                onRow(stmt);
            ok = rc == SQLITE_DONE;
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return ok;
    }

private:
    std::string path_;
};
