#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine::sdk {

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

    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The current world's record.
    static Recorder& Get();

    void Add(std::string_view sdk, Kind kind, std::string_view name, nlohmann::ordered_json data);

    const std::vector<Entry>& entries() const { return entries_; }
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

    World* world_ = nullptr;
    int phase_ = 0;
    std::vector<Entry> entries_;
    std::string pending_;
    std::ofstream file_;
    uint64_t folderGeneration_ = 0;
    bool failed_ = false;
};

}  // namespace engine::sdk
