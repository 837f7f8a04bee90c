/*
 * Keeps the record of SDK traffic twice: as entries in memory for queries, and as text lines in
 * pending_ that Flush appends to the log file. Add only touches memory; Flush runs in the
 * end-of-frame phase, on request and at destruction. The folder setting is shared by the whole
 * process, and its generation number tells a recorder that the file must be reopened. A file error
 * turns writing off until the folder changes, while the in-memory record goes on.
 */
#include "engine/sdk/Recorder.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::sdk {
namespace {

struct FolderState {
    std::filesystem::path folder;
    // Starts at 1 while a recorder's own number starts at 0, so the first flush with lines to
    // write picks up the current folder.
    uint64_t generation = 1;
    bool setWithoutWorld = false;
};

FolderState& folderState() {
    static FolderState state;
    return state;
}

// A folder set inside a world belongs to that world (a test's temporary folder); a folder set before any
// world exists is the executable's and carries over to the world made next.
const bool kResetHookAdded = [] {
    World::AddResetHook([] {
        FolderState& s = folderState();
        // A folder set without a world passes one reset, which clears the flag, and the next reset
        // drops it.
        if (!s.setWithoutWorld && !s.folder.empty()) {
            s.folder.clear();
            ++s.generation;
        }
        s.setWithoutWorld = false;
    });
    return true;
}();

}  // namespace

void SetDataFolder(const std::filesystem::path& folder) {
    FolderState& s = folderState();
    s.folder = folder;
    s.setWithoutWorld = !World::Exists();
    ++s.generation;
}

const std::filesystem::path& DataFolder() {
    return folderState().folder;
}

Recorder::Recorder() : world_(&World::Current()), entries_(kKeptRecords) {
    (void)kResetHookAdded;
    phase_ = world_->AddPhase(Phase::EndOfFrame, PhaseRank::Records, [this] { Flush(); });
}

Recorder::~Recorder() {
    // Entries added after the last end-of-frame phase would miss the file without this.
    Flush();
    world_->RemovePhase(phase_);
}

Recorder& Recorder::Get() {
    return World::Current().GetService<Recorder>();
}

void Recorder::Add(std::string_view sdk, Kind kind, std::string_view name, nlohmann::ordered_json data) {
    const TimeState& t = world_->timeState();
    Entry e;
    e.frame = t.frame;
    e.time = t.unscaledTime;
    e.sdk = std::string(sdk);
    e.kind = kind;
    e.name = std::string(name);
    e.data = data.is_null() ? nlohmann::ordered_json::object() : std::move(data);
    // Texts from outside (deep-link values, event names) may not be valid UTF-8; they are written replaced.
    pending_ += ToJson(e).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    pending_ += '\n';
    entries_.push_back(std::move(e));
}

std::vector<std::string> Recorder::Names(std::string_view sdk, Kind kind) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.sdk == sdk && e.kind == kind) out.push_back(e.name);
    return out;
}

int Recorder::Count(std::string_view sdk, Kind kind, std::string_view name) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.sdk == sdk && e.kind == kind && e.name == name) ++n;
    return n;
}

// The result points into entries_ and is not a copy, so use it before adding more.
const Recorder::Entry* Recorder::Last(std::string_view sdk, Kind kind, std::string_view name) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->sdk == sdk && it->kind == kind && it->name == name) return &*it;
    return nullptr;
}

void Recorder::Flush() {
    if (pending_.empty()) return;
    const FolderState& s = folderState();
    if (s.generation != folderGeneration_) {
        folderGeneration_ = s.generation;
        if (file_.is_open()) file_.close();
        file_.clear();
        failed_ = false;
    }
    // Without a folder the lines are discarded, not held back for a folder set later.
    if (s.folder.empty() || failed_) {
        pending_.clear();
        return;
    }
    std::filesystem::path path = s.folder / kFileName;
    // The whole batch counts before it is written: with a limit of 100, 90 bytes in the file and
    // 20 pending make 110, so the file rotates first. An empty file takes a batch of any size,
    // since rotating it would gain no room.
    if (file_.is_open() && fileBytes_ > 0 && fileBytes_ + pending_.size() > maxFileBytes_) Rotate(path);
    if (!file_.is_open()) {
        std::error_code ec;
        // An existing file is appended to, so its size counts towards the limit; a missing one
        // counts as 0.
        uintmax_t size = std::filesystem::file_size(path, ec);
        fileBytes_ = ec ? 0 : size;
        if (fileBytes_ > 0 && fileBytes_ + pending_.size() > maxFileBytes_) Rotate(path);
        file_.open(path, std::ios::out | std::ios::app);
        if (!file_.is_open()) {
            Fail(path, std::strerror(errno));
            pending_.clear();
            return;
        }
    }
    file_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    file_.flush();
    fileBytes_ += pending_.size();
    pending_.clear();
    if (!file_) Fail(path, "write error");
}

void Recorder::Rotate(const std::filesystem::path& path) {
    if (file_.is_open()) file_.close();
    file_.clear();
    std::error_code ec;
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, ec);
    // If the rename fails, removal is tried instead, which gives up the older lines.
    if (ec) std::filesystem::remove(path, ec);
    fileBytes_ = 0;
    if (!rotationLogged_) {
        rotationLogged_ = true;
        Log::Info("[SDK] " + path.filename().string() + " reached " + std::to_string(maxFileBytes_) +
                  " bytes; older lines move to " + older.filename().string());
    }
}

void Recorder::Fail(const std::filesystem::path& path, const std::string& why) {
    // Stays set until the folder generation changes, so a broken path warns once and not every
    // frame.
    failed_ = true;
    if (file_.is_open()) file_.close();
    Log::Warning("[SDK] Cannot append to " + path.string() + " (" + why +
                 "); SDK calls stay in the in-memory record only");
}

const char* Recorder::KindName(Kind kind) {
    switch (kind) {
        case Kind::Call:
            return "call";
        case Kind::Callback:
            return "callback";
        case Kind::Dropped:
            return "dropped";
        case Kind::Event:
            return "event";
    }
    return "?";
}

nlohmann::ordered_json Recorder::ToJson(const Entry& e) {
    // ordered_json writes keys in the order they are set here, so this order is the layout of each
    // line.
    nlohmann::ordered_json j;
    j["frame"] = e.frame;
    j["time"] = e.time;
    j["sdk"] = e.sdk;
    j["kind"] = KindName(e.kind);
    j["name"] = e.name;
    j["data"] = e.data;
    return j;
}

}  // namespace engine::sdk
