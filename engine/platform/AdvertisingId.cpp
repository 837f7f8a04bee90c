/*
 * Queues requests for the advertising id in a service of the current world and answers them in
 * batches from the world's input phase. An entry becomes due once the frame counter has passed the
 * frame it was queued in. One batch shares a single tracking flag and a single lookup, so its
 * listeners get the same answer and the id file is read or created at most once. With tracking off
 * the file is not touched.
 */
#include "engine/platform/AdvertisingId.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {

std::optional<bool> g_tracking;

bool IsUuid(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The dash positions give groups of 8-4-4-4-12. Upper-case digits are refused, which
        // matches the lower-case text DataFile::RandomUuid makes; the version and variant digits
        // are not checked.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Answers are handed out at the start of a frame later than the request's.
class AdvertisingIdRequests : public Service {
public:
    AdvertisingIdRequests() {
        World::Current().AddPhase(Phase::Input, PhaseRank::DeviceCallbacks, [this] { Deliver(); });
    }

    void Add(AdvertisingId::Callback callback) {
        pending_.push_back({World::Current().timeState().frame, std::move(callback)});
    }

private:
    struct Pending {
        int64_t frame;
        AdvertisingId::Callback callback;
    };

    void Deliver() {
        if (pending_.empty()) return;
        int64_t now = World::Current().timeState().frame;
        // Due entries leave pending_ before a callback runs, so a callback may call Request again
        // without disturbing this loop or the one below. A request made in frame 7 stays queued
        // while now is 7 and is taken when now is 8 or more.
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->frame < now) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        bool tracking = AdvertisingId::trackingEnabled();
        std::string id, error;
        if (tracking)
            Lookup(id, error);
        else
            id = AdvertisingId::kLimitedId;
        for (auto& p : due) {
            // Calling an empty std::function throws, so a request without a callback is skipped.
            if (!p.callback) continue;
            CallGuarded([&] { p.callback(id, tracking, error); },
                        [](const char* what) {
                            Log::Error(std::string("AdvertisingId: a listener threw: ") + what);
                        });
        }
    }

    static void Lookup(std::string& id, std::string& error) {
        std::string path = Application::dataPath() + "/" + AdvertisingId::kFile;
        if (auto text = DataFile::Read(path)) {
            std::string_view stored = DataFile::Trim(*text);
            if (IsUuid(stored)) {
                id = stored;
                return;
            }
            Log::Warning("AdvertisingId: the stored id in '" + path + "' is unreadable; a new id is made");
        }
        std::string fresh = DataFile::RandomUuid();
        // The new id is handed out only after it is stored. On failure id stays empty and error is
        // set, so no listener keeps an id that the next lookup could not find.
        if (!DataFile::WriteAtomically(path, fresh + "\n")) {
            error = "the advertising id could not be stored in '" + path + "'";
            return;
        }
        id = std::move(fresh);
    }

    std::vector<Pending> pending_;
};

}  // namespace

void AdvertisingId::Request(Callback callback) {
    if (!World::Exists()) {
        Log::Warning("AdvertisingId: no world is running; the request is dropped");
        return;
    }
    World::Current().GetService<AdvertisingIdRequests>().Add(std::move(callback));
}

bool AdvertisingId::trackingEnabled() {
    if (g_tracking) return *g_tracking;
    const char* env = std::getenv("MIRAFEN_AD_TRACKING");
    if (!env || !*env) return true;
    std::string_view v(env);
    if (v == "0") return false;
    if (v == "1") return true;
    // Holds the last bad value, so the warning appears when the value changes and not on each
    // call.
    static std::string warned;
    if (warned != v) {
        Log::Warning("AdvertisingId: MIRAFEN_AD_TRACKING must be 0 or 1, not '" + std::string(v) +
                     "'; tracking stays enabled");
        warned = v;
    }
    return true;
}

void AdvertisingId::SetTrackingEnabled(std::optional<bool> enabled) {
    g_tracking = enabled;
}

}  // namespace engine
