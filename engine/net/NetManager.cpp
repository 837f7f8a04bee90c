/*
 * Runs HTTP requests on one detached network thread and hands the results back to the world's
 * thread. Send checks the URL, then queues the request or copies it into a Job; the Job goes
 * through the shared inbox to the curl loop and returns through the outbox. Poll, called in the
 * input phase, collects finished jobs, fills free slots from the queue and then runs completions.
 * Requests and their lists are touched by the main thread alone; the two threads meet only in
 * Shared, under its mutex. At quit, Drain gives open requests a limited time before they are
 * dropped.
 */
#include "engine/net/NetManager.h"

#include <arpa/inet.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::once_flag g_curlInit;

// Called at load, by the constructor and by IsAllowedUrl; whichever comes first does the work and
// the rest pass through.
void InitCurlOnce() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// At library load, before the game (or a test) starts any thread of its own.
[[maybe_unused]] const bool g_curlInitAtLoad = (InitCurlOnce(), true);

// Rounds to the nearest millisecond for positive input: 0.0126 s becomes 12.6 + 0.5 = 13.1, cut to
// 13.
long Millis(float seconds) {
    return static_cast<long>(seconds * 1000.f + 0.5f);
}

bool IsLoopbackHost(std::string host) {
    if (strcasecmp(host.c_str(), "localhost") == 0) return true;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Parses with curl's own URL parser, the one the transfer uses, so the rule and the transfer agree on the
// host.
struct ParsedUrl {
    CURLU* handle = nullptr;
    std::string scheme, host;
    ~ParsedUrl() {
        if (handle) curl_url_cleanup(handle);
    }
    // Passes ownership to the caller; the destructor then finds null and frees nothing.
    CURLU* Take() {
        CURLU* h = handle;
        handle = nullptr;
        return h;
    }
};

// True if the URL may be requested. why may be null and is written only on refusal. out owns the
// curl handle in either case. No flag asks curl to guess a scheme, so a bare example.com/x is
// refused as malformed.
bool Parse(std::string_view url, ParsedUrl& out, std::string* why) {
    out.handle = curl_url();
    if (!out.handle) {
        if (why) *why = "out of memory";
        return false;
    }
    std::string text(url);
    if (curl_url_set(out.handle, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        if (why) *why = "malformed URL";
        return false;
    }
    char* part = nullptr;
    if (curl_url_get(out.handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
        out.scheme = part;
        curl_free(part);
    }
    part = nullptr;
    if (curl_url_get(out.handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        out.host = part;
        curl_free(part);
    }
    // Lower case first, because the comparisons below are exact.
    std::transform(out.scheme.begin(), out.scheme.end(), out.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (out.scheme == "https") return true;
    if (out.scheme == "http") {
        if (IsLoopbackHost(out.host)) return true;
        if (why) *why = "plain http is only allowed to loopback addresses";
        return false;
    }
    if (why) *why = "only http and https are supported";
    return false;
}

}  // namespace

// One request as the network thread sees it: copies of what it sends, and what came back. It belongs to
// one thread at a time: the main thread until handed over, the network thread until it is finished.
struct NetManager::Job {
    // Ties the job to its entry in transfers_. The two threads never share a pointer to the
    // request itself.
    uint64_t id = 0;
    std::string url, method, body;
    std::vector<WebRequest::Header> headers;
    long connectTimeoutMs = 0, timeoutMs = 0;
    size_t limit = 0;

    // Created in Begin and freed in Release, both on the network thread. The Job has no destructor
    // for them, so each path after Begin has to reach Release.
    CURL* easy = nullptr;
    CURLU* curlUrl = nullptr;
    curl_slist* headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    bool failedToStart = false;
    std::string startError;
    int code = CURLE_OK;
    long status = 0;
    bool tooLarge = false;
    std::string text;
    std::vector<WebRequest::Header> responseHeaders;

    // Taking fewer bytes than offered makes curl end the transfer with CURLE_WRITE_ERROR; tooLarge
    // lets Finish tell this from other write errors. With a limit of 1000 and 900 bytes held, a
    // chunk of 100 still fits and one of 101 ends the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* j = static_cast<Job*>(user);
        size_t n = size * count;
        if (j->text.size() + n > j->limit) {
            j->tooLarge = true;
            return 0;
        }
        j->text.append(data, n);
        return n;
    }
    // Gets one header line per call, not null-terminated. "Content-Type: text/html\r\n" is stored
    // as "Content-Type" and "text/html". Lines without a name, such as the blank one that ends the
    // headers, are skipped but still reported as consumed, since a smaller count would end the
    // transfer. Only the last response's headers remain.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* j = static_cast<Job*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        // Each response of a redirect chain (or a 100 Continue) starts with its status line.
        if (line.substr(0, 5) == "HTTP/") {
            j->responseHeaders.clear();
            return n;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return n;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        j->responseHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        return n;
    }

    // Network thread only.
    bool Begin(CURLM* multi) {
        ParsedUrl parsed;
        std::string why;
        easy = curl_easy_init();
        if (!easy || !Parse(url, parsed, &why)) {
            startError = easy ? "Request refused: " + why : "HTTP client unavailable";
            return false;
        }
        // curl uses this handle without copying it, so the Job takes it over before parsed goes
        // out of scope.
        curlUrl = parsed.Take();
        curl_easy_setopt(easy, CURLOPT_CURLU, curlUrl);
        // Lets Run get from a finished easy handle back to its Job.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // Keeps curl from using signals for time-outs, which would affect the whole multi-threaded
        // process.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Removing a transfer whose name lookup still runs leaves the lookup behind instead of waiting.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect must not lead from https to plain http elsewhere.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Loopback requests go direct even when the environment names a proxy.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Job::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mirafen");

        if (strcasecmp(method.c_str(), "GET") == 0) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (strcasecmp(method.c_str(), "HEAD") == 0) {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // Setting the post fields already makes the request a POST, so only other methods,
            // such as PUT or DELETE, need their name set. They send the body too, even when it is
            // empty.
            if (strcasecmp(method.c_str(), "POST") != 0)
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
            // The explicit size lets the body contain zero bytes; without it curl would stop at
            // the first one.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
        // No "Expect: 100-continue" round trip for larger bodies.
        headerList = curl_slist_append(headerList, "Expect:");
        for (auto& h : headers)
            headerList = curl_slist_append(headerList, (h.first + ": " + h.second).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            startError = "HTTP client refused the transfer";
            return false;
        }
        return true;
    }

    // The easy handle goes first, because it still refers to the header list and the URL handle.
    // Pointers are reset, so a second call does nothing. Results such as text, status and
    // errorText stay in the Job for Finish.
    void Release(CURLM* multi) {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
        if (curlUrl) curl_url_cleanup(curlUrl);
        curlUrl = nullptr;
    }
};

// What the two threads share. The network thread keeps it alive while it runs, so a thread left behind at
// shutdown still finds it.
struct NetManager::Shared {
    // Guards the queues and flags below. multi is set before the thread starts and cleared by it
    // under this lock.
    std::mutex m;
    std::condition_variable cv;  // a job finished, or the thread stopped
    std::vector<std::unique_ptr<Job>> inbox;
    std::vector<uint64_t> cancels;
    std::vector<std::unique_ptr<Job>> outbox;
    bool stop = false;
    bool stopped = false;
    CURLM* multi = nullptr;

    // Call with m held, so the thread cannot clean up multi between the check and the wakeup. A
    // wakeup sent before the thread polls is not lost: its next poll returns at once.
    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    // Each turn takes new work, starts and cancels jobs, lets curl move data, publishes what
    // finished and then sleeps in poll. The lock is held only to swap or move the lists, never
    // during curl work, so the main thread is not held up by a transfer.
    static void Run(std::shared_ptr<Shared> self) {
        Shared& s = *self;
        std::vector<std::unique_ptr<Job>> running, arriving, done;
        std::vector<uint64_t> cancelling;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(s.m);
                if (s.stop) break;
                arriving.swap(s.inbox);
                cancelling.swap(s.cancels);
            }
            for (auto& job : arriving) {
                if (job->Begin(s.multi)) {
                    running.push_back(std::move(job));
                } else {
                    job->Release(s.multi);
                    // Goes back through the outbox like a finished job, so the main thread has one
                    // path for every outcome.
                    job->failedToStart = true;
                    done.push_back(std::move(job));
                }
            }
            arriving.clear();
            for (uint64_t id : cancelling) {
                auto it = std::find_if(running.begin(), running.end(), [&](auto& j) { return j->id == id; });
                // The job has already finished or failed to start; Collect ignores its result
                // because the main thread no longer lists the id.
                if (it == running.end()) continue;
                (*it)->Release(s.multi);
                running.erase(it);
            }
            cancelling.clear();

            int active = 0;
            curl_multi_perform(s.multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* j = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&j));
                int code = msg->data.result;
                auto it = std::find_if(running.begin(), running.end(), [&](auto& p) { return p.get() == j; });
                if (it == running.end()) continue;
                // msg points into the multi handle and is void once the easy handle is removed.
                (*it)->code = code;
                // The status has to be read before Release destroys the easy handle.
                curl_easy_getinfo((*it)->easy, CURLINFO_RESPONSE_CODE, &(*it)->status);
                (*it)->Release(s.multi);
                done.push_back(std::move(*it));
                running.erase(it);
            }
            if (!done.empty()) {
                std::lock_guard<std::mutex> lock(s.m);
                for (auto& job : done)
                    s.outbox.push_back(std::move(job));
                done.clear();
                s.cv.notify_all();
            }
            int fds = 0;
            // Returns early when curl has work, when a timer of its own is due, or at Wake.
            curl_multi_poll(s.multi, nullptr, 0, 1000, &fds);
        }
        // Each transfer must leave the multi handle before that is cleaned up. These jobs are not
        // published.
        for (auto& job : running)
            job->Release(s.multi);
        // Under the lock: the main thread may be about to wake the handle.
        std::lock_guard<std::mutex> lock(s.m);
        curl_multi_cleanup(s.multi);
        s.multi = nullptr;
        s.stopped = true;
        s.cv.notify_all();
    }
};

// When curl or the thread cannot start, shared_ stays null. The manager remains usable, and Start
// completes each request with an error.
NetManager::NetManager() {
    InitCurlOnce();
    CURLM* multi = curl_multi_init();
    if (!multi) {
        Log::Error("WebRequest: the HTTP client could not start; every request will fail");
        return;
    }
    shared_ = std::make_shared<Shared>();
    shared_->multi = multi;
    try {
        // The thread gets its own reference to Shared, so it can outlive this manager.
        std::thread(&Shared::Run, shared_).detach();
    } catch (const std::system_error& e) {
        Log::Error(std::string("WebRequest: the network thread could not start (") + e.what() +
                   "); every request will fail");
        // No thread took over the multi handle, so it is freed here.
        curl_multi_cleanup(multi);
        shared_.reset();
    }
}

// The phase and quit callbacks capture this and must go first. DropAll comes before StopThread
// because it sends its cancels through shared_.
NetManager::~NetManager() {
    if (world_) {
        if (phaseId_) world_->RemovePhase(phaseId_);
        if (quitHandle_) world_->onQuit.Remove(quitHandle_);
    }
    DropAll("at shutdown");
    StopThread();
}

// Sets stop and waits for the thread to confirm, but no longer than kThreadStopWait. The wait
// releases the lock, which the thread needs in order to read stop and set stopped.
void NetManager::StopThread() {
    if (!shared_) return;
    std::unique_lock<std::mutex> lock(shared_->m);
    shared_->stop = true;
    shared_->Wake();
    auto wait = std::chrono::duration<double>(kThreadStopWait);
    if (!shared_->cv.wait_for(lock, wait, [&] { return shared_->stopped; }))
        Log::Warning("WebRequest: the network thread did not stop in time; it is left to end by itself");
    // The mutex lives in Shared, and the reset may free it, so it must be unlocked first.
    lock.unlock();
    shared_.reset();
}

// The first call for a world hooks the manager into it; later calls only look it up.
NetManager& NetManager::Of(World& world) {
    NetManager& m = world.GetService<NetManager>();
    if (!m.world_) m.Attach(world);
    return m;
}

void NetManager::Attach(World& world) {
    world_ = &world;
    phaseId_ = world.AddPhase(Phase::Input, PhaseRank::Network, [this] { Poll(); });
    quitHandle_ = world.onQuit.Add([this] { Drain(quitWait_); });
}

// Drops the query and fragment, which may carry keys or personal data: "/a?x=1#y" becomes "/a".
// With neither present, cut is npos and the whole URL is kept.
std::string NetManager::LoggableUrl(std::string_view url) {
    size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

bool NetManager::IsAllowedUrl(std::string_view url, std::string* why) {
    InitCurlOnce();
    ParsedUrl p;
    return Parse(url, p, why);
}

// A lower limit does not stop running transfers; queued ones wait until enough have finished. A
// higher one reaches the queue at the next Poll.
void NetManager::SetMaxInFlight(int n) {
    if (n < 1) {
        Log::Warning("WebRequest: at least one request must be allowed in flight; keeping " +
                     std::to_string(maxInFlight_));
        return;
    }
    maxInFlight_ = n;
}

void NetManager::SetDefaultTimeouts(float connectSeconds, float totalSeconds) {
    // Written as negated comparisons so that NaN is refused as well. Both values must pass or
    // neither changes.
    if (!(connectSeconds > 0) || !(totalSeconds > 0)) {
        Log::Warning("WebRequest: time-outs must be positive; keeping the current ones");
        return;
    }
    connectTimeout_ = connectSeconds;
    timeout_ = totalSeconds;
}

// A request can be sent once; later calls do nothing. A refused URL also ends in finished_, so its
// completion runs from a later Poll and not inside Send.
void NetManager::Send(std::shared_ptr<WebRequest> r) {
    if (!r || r->sent_) return;
    r->sent_ = true;
    r->manager_ = this;
    std::string why;
    if (!IsAllowedUrl(r->url_, &why)) {
        Log::Warning("WebRequest refused: " + why + ": " + LoggableUrl(r->url_));
        Complete(r, WebRequestResult::ConnectionError, "Request refused: " + why);
        return;
    }
    if (static_cast<int>(transfers_.size()) >= maxInFlight_) {
        queue_.push_back(std::move(r));
        return;
    }
    Start(std::move(r));
}

// Copies everything the network thread needs, so that thread never touches the WebRequest. A
// time-out of zero or less on the request means the manager's default.
void NetManager::Start(std::shared_ptr<WebRequest> r) {
    if (!shared_) {
        Complete(r, WebRequestResult::ConnectionError, "HTTP client unavailable");
        return;
    }
    auto job = std::make_unique<Job>();
    job->id = nextId_++;
    job->url = r->url_;
    job->method = r->method_;
    job->body = r->body_;
    job->headers = r->requestHeaders_;
    job->connectTimeoutMs = Millis(r->connectTimeout_ > 0 ? r->connectTimeout_ : connectTimeout_);
    job->timeoutMs = Millis(r->timeout_ > 0 ? r->timeout_ : timeout_);
    job->limit = maxResponseBytes_;
    transfers_.push_back({job->id, std::move(r)});
    std::lock_guard<std::mutex> lock(shared_->m);
    shared_->inbox.push_back(std::move(job));
    shared_->Wake();
}

// Once the thread has taken the job, the id is left for it to release. If the job finishes first,
// it still arrives in the outbox and is ignored there, so callers must remove their transfers_
// entry.
void NetManager::Cancel(uint64_t id) {
    if (!shared_) return;
    std::lock_guard<std::mutex> lock(shared_->m);
    // Not yet picked up: it never starts.
    auto it =
        std::find_if(shared_->inbox.begin(), shared_->inbox.end(), [&](auto& j) { return j->id == id; });
    if (it != shared_->inbox.end()) {
        shared_->inbox.erase(it);
        return;
    }
    shared_->cancels.push_back(id);
    shared_->Wake();
}

// Records the outcome but does not call the completion; RunCompletions does that later. Callers
// are therefore free to change their own lists around this call.
void NetManager::Complete(const std::shared_ptr<WebRequest>& r, WebRequestResult result, std::string error) {
    r->result_ = result;
    r->error_ = std::move(error);
    r->done_ = true;
    r->manager_ = nullptr;
    finished_.push_back(r);
}

// Turns curl's outcome into a request result. A status of 400 or more is an error, "HTTP 404" for
// instance, but keeps its body and headers for the completion to read.
void NetManager::Finish(const std::shared_ptr<WebRequest>& r, Job& job) {
    if (job.failedToStart) {
        Complete(r, WebRequestResult::ConnectionError, std::move(job.startError));
        return;
    }
    r->responseCode_ = job.status;
    r->text_ = std::move(job.text);
    r->responseHeaders_ = std::move(job.responseHeaders);
    auto curlCode = static_cast<CURLcode>(job.code);
    if (curlCode == CURLE_OK) {
        if (job.status >= 400)
            Complete(r, WebRequestResult::ProtocolError, "HTTP " + std::to_string(job.status));
        else
            Complete(r, WebRequestResult::Success, "");
    } else if (curlCode == CURLE_WRITE_ERROR && job.tooLarge) {
        // What arrived before the limit is only part of the body, so it is not handed out.
        r->text_.clear();
        Complete(r, WebRequestResult::DataProcessingError,
                 "Response larger than " + std::to_string(job.limit) + " bytes");
    } else {
        // curl does not fill the error buffer for every failure; its general text for the code is
        // the fallback.
        std::string text =
            job.errorText[0] ? std::string(job.errorText) : std::string(curl_easy_strerror(curlCode));
        Complete(r, WebRequestResult::ConnectionError, text);
    }
}

// Finds the request by address, waiting or running; one that is in neither list is left alone. The
// local copy of the pointer keeps it alive once its entry is erased.
void NetManager::Abort(WebRequest& request) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->get() == &request) {
            auto r = *it;
            queue_.erase(it);
            Complete(r, WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
    for (size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i].request.get() == &request) {
            auto r = transfers_[i].request;
            Cancel(transfers_[i].id);
            transfers_.erase(transfers_.begin() + static_cast<long>(i));
            Complete(r, WebRequestResult::ConnectionError, "Request aborted");
            // The aborted transfer freed a slot.
            StartQueued();
            return;
        }
}

// Without a network thread, Start completes the request and adds no transfer, so the loop still
// ends once the queue is empty.
void NetManager::StartQueued() {
    while (!queue_.empty() && static_cast<int>(transfers_.size()) < maxInFlight_) {
        auto r = std::move(queue_.front());
        queue_.pop_front();
        Start(std::move(r));
    }
}

void NetManager::Collect() {
    if (transfers_.empty() || !shared_) return;
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        if (shared_->outbox.empty()) return;
        // Swapping keeps the lock short and gives the outbox the emptied buffer back for reuse.
        collected_.swap(shared_->outbox);
    }
    for (auto& job : collected_) {
        auto it =
            std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t.id == job->id; });
        // Aborted or dropped meanwhile.
        if (it == transfers_.end()) continue;
        auto r = std::move(it->request);
        transfers_.erase(it);
        Finish(r, *job);
    }
    collected_.clear();
}

// Collecting first frees slots for the queue. Completions run last, so those of requests collected
// just now are called in the same frame.
void NetManager::Poll() {
    Collect();
    if (!queue_.empty()) StartQueued();
    if (!finished_.empty()) RunCompletions();
}

void NetManager::RunCompletions() {
    // Completions may send new requests; those finish into a fresh list.
    running_.clear();
    running_.swap(finished_);
    for (auto& r : running_) {
        // Moved out so that it runs at most once and whatever it captured is released after the
        // call.
        WebRequest::Completion fn = std::move(r->completion_);
        r->completion_ = nullptr;
        if (!fn) continue;
        // A request tied to an owner that is gone ends silently, because its completion might use
        // that object.
        if (r->hasOwner_ && (!r->owner_ || !r->owner_->ptr)) continue;
        CallGuarded(
            [&] { fn(*r); },
            [&](const char* what) {
                Log::Error("WebRequest: completion for '" + LoggableUrl(r->url_) + "' threw: " + what);
            });
    }
    running_.clear();
}

// Blocks the main thread until a job is published, the network thread stops or maxMs has passed.
// With nothing in flight it returns at once.
void NetManager::WaitForActivity(int maxMs) {
    if (transfers_.empty() || !shared_ || maxMs <= 0) return;
    std::unique_lock<std::mutex> lock(shared_->m);
    shared_->cv.wait_for(lock, std::chrono::milliseconds(maxMs),
                         [&] { return !shared_->outbox.empty() || shared_->stopped; });
}

// Keeps polling at quit until all requests are done or the time is up, so late completions still
// run.
void NetManager::Drain(double seconds) {
    using Clock = std::chrono::steady_clock;
    auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while ((!transfers_.empty() || !queue_.empty()) && Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Waits in slices of 1 to 50 ms: with 300 ms left it waits 50, and with less than one left
        // it waits 1 and does not spin.
        WaitForActivity(static_cast<int>(std::clamp<long long>(left, 1, 50)));
        Poll();
    }
    // Picks up requests that were refused or aborted and have not had their completion yet.
    // Anything these completions send is dropped just below, unless it has already ended.
    if (!finished_.empty()) RunCompletions();
    DropAll("at quit");
}

// Ends everything waiting or running without calling completions; they are cleared, which also
// releases what they captured. Does nothing, and logs nothing, when no request is open.
void NetManager::DropAll(const char* when) {
    size_t n = transfers_.size() + queue_.size();
    if (n == 0) return;
    std::string urls;
    size_t listed = 0;
    auto drop = [&](const std::shared_ptr<WebRequest>& r) {
        // Keeps the log line short: with 7 requests, five URLs are listed, followed by "and 2
        // more".
        if (listed < 5) {
            if (listed++) urls += ", ";
            urls += LoggableUrl(r->url_);
        }
        r->result_ = WebRequestResult::ConnectionError;
        r->error_ = "Request dropped " + std::string(when);
        r->done_ = true;
        r->manager_ = nullptr;
        r->completion_ = nullptr;
    };
    for (auto& t : transfers_) {
        drop(t.request);
        Cancel(t.id);
    }
    for (auto& r : queue_)
        drop(r);
    transfers_.clear();
    queue_.clear();
    if (n > listed) urls += " and " + std::to_string(n - listed) + " more";
    Log::Warning("WebRequest: dropped " + std::to_string(n) + " unfinished request(s) " + when + ": " + urls);
}

}  // namespace engine
