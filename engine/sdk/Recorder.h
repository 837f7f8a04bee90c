#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/KeptLast.h"
#include "engine/core/World.h"

namespace engine::sdk {

// What the stand-ins keep in memory of what they were asked, per list: enough for any test, bounded for a
// run of hours.
inline constexpr size_t kKeptRecords = 5000;

// Folder that receives "sdk-log.jsonl". A new world starts without one (nothing is written) unless the folder
// was set while no world existed, which is how the executable sets it before making its world; tests set it
// after their world is made.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();

// Everything the game asked of the SDK stand-ins and everything they did, in order. Tests read it in memory;
// each entry is also appended as one JSON object per line to "sdk-log.jsonl" in the data folder at the end
// of the frame, so a run can be checked from outside.
class Recorder : public Service {
public:
    enum class Kind {
        Call,      // the game (or the backend, or a test) called the SDK
        Callback,  // a callback reached the game
        Dropped,   // a callback the script dropped on its way
        Event      // something the SDK did on its own side (an ad went on screen, an event went out)
    };
    struct Entry {
        int64_t frame = 0;
        double time = 0;  // unscaled seconds
        std::string sdk;
        Kind kind = Kind::Call;
        std::string name;
        nlohmann::ordered_json data;
    };
    static constexpr const char* kFileName = "sdk-log.jsonl";
    // Past this size the file moves to kFileName + ".1" (replacing an older one) and a new one starts, so
    // a long run keeps at most twice this on disk.
    static constexpr uintmax_t kDefaultMaxFileBytes = 16u << 20;

    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The current world's record.
    static Recorder& Get();

    void Add(std::string_view sdk, Kind kind, std::string_view name, nlohmann::ordered_json data);

    // The latest entries, oldest first (kKeptRecords of them); entries().dropped() counts the older ones.
    const KeptLast<Entry>& entries() const { return entries_; }
    void SetKeptEntries(size_t count) { entries_.SetCapacity(count); }
    uintmax_t maxFileBytes() const { return maxFileBytes_; }
    void SetMaxFileBytes(uintmax_t bytes) { maxFileBytes_ = bytes ? bytes : 1; }
    // Names of one SDK's entries of one kind, in order.
    std::vector<std::string> Names(std::string_view sdk, Kind kind) const;
    int Count(std::string_view sdk, Kind kind, std::string_view name) const;
    // The latest entry of that SDK, kind and name, or null.
    const Entry* Last(std::string_view sdk, Kind kind, std::string_view name) const;
    // Writes the lines not yet in the file now instead of at the end of the frame.
    void Flush();

    static const char* KindName(Kind kind);
    static nlohmann::ordered_json ToJson(const Entry& entry);

private:
    void Fail(const std::filesystem::path& path, const std::string& why);
    void Rotate(const std::filesystem::path& path);

    World* world_ = nullptr;
    int phase_ = 0;
    KeptLast<Entry> entries_;
    std::string pending_;
    std::ofstream file_;
    uintmax_t fileBytes_ = 0;
    uintmax_t maxFileBytes_ = kDefaultMaxFileBytes;
    bool rotationLogged_ = false;
    uint64_t folderGeneration_ = 0;
    bool failed_ = false;
};

}  // namespace engine::sdk
