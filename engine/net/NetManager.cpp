#include "engine/net/NetManager.h"

#include <arpa/inet.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::once_flag g_curlInit;

void InitCurlOnce() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// At library load, before the game (or a test) starts any thread of its own.
[[maybe_unused]] const bool g_curlInitAtLoad = (InitCurlOnce(), true);

CURLM* M(void* p) {
    return static_cast<CURLM*>(p);
}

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
    CURLU* Take() {
        CURLU* h = handle;
        handle = nullptr;
        return h;
    }
};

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

struct NetManager::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    size_t limit = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        if (t->request->text_.size() + n > t->limit) {
            t->tooLarge = true;
            return 0;
        }
        t->request->text_.append(data, n);
        return n;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        // Each response of a redirect chain (or a 100 Continue) starts with its status line.
        if (line.substr(0, 5) == "HTTP/") {
            t->request->responseHeaders_.clear();
            return n;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return n;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t->request->responseHeaders_.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        return n;
    }
};

NetManager::NetManager() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("WebRequest: the HTTP client could not start; every request will fail");
}

NetManager::~NetManager() {
    if (world_) {
        if (phaseId_) world_->RemovePhase(phaseId_);
        if (quitHandle_) world_->onQuit.Remove(quitHandle_);
    }
    DropAll("at shutdown");
    if (multi_) curl_multi_cleanup(M(multi_));
}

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

std::string NetManager::LoggableUrl(std::string_view url) {
    size_t cut = url.find_first_of("?#");
    return std::string(url.substr(0, cut));
}

bool NetManager::IsAllowedUrl(std::string_view url, std::string* why) {
    InitCurlOnce();
    ParsedUrl p;
    return Parse(url, p, why);
}

void NetManager::SetMaxInFlight(int n) {
    if (n < 1) {
        Log::Warning("WebRequest: at least one request must be allowed in flight; keeping " +
                     std::to_string(maxInFlight_));
        return;
    }
    maxInFlight_ = n;
}

void NetManager::SetDefaultTimeouts(float connectSeconds, float totalSeconds) {
    if (!(connectSeconds > 0) || !(totalSeconds > 0)) {
        Log::Warning("WebRequest: time-outs must be positive; keeping the current ones");
        return;
    }
    connectTimeout_ = connectSeconds;
    timeout_ = totalSeconds;
}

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

void NetManager::Start(std::shared_ptr<WebRequest> r) {
    auto t = std::make_unique<Transfer>();
    t->request = r;
    t->limit = maxResponseBytes_;
    ParsedUrl parsed;
    std::string why;
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy || !Parse(r->url_, parsed, &why)) {
        if (easy) curl_easy_cleanup(easy);
        Complete(r, WebRequestResult::ConnectionError,
                 easy ? "Request refused: " + why : "HTTP client unavailable");
        return;
    }
    t->easy = easy;
    t->url = parsed.Take();
    curl_easy_setopt(easy, CURLOPT_CURLU, t->url);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect must not lead from https to plain http elsewhere.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Millis(r->connectTimeout_ > 0 ? r->connectTimeout_ : connectTimeout_));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(r->timeout_ > 0 ? r->timeout_ : timeout_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mirafen");

    const std::string& method = r->method_;
    if (strcasecmp(method.c_str(), "GET") == 0) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (strcasecmp(method.c_str(), "HEAD") == 0) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (strcasecmp(method.c_str(), "POST") != 0)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        // The body stays owned by the request, which the transfer keeps alive.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->body_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body_.size()));
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    for (auto& h : r->requestHeaders_)
        t->headers = curl_slist_append(t->headers, (h.first + ": " + h.second).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (curl_multi_add_handle(M(multi_), easy) != CURLM_OK) {
        ReleaseTransfer(*t);
        Complete(r, WebRequestResult::ConnectionError, "HTTP client refused the transfer");
        return;
    }
    transfers_.push_back(std::move(t));
}

void NetManager::ReleaseTransfer(Transfer& t) {
    if (t.easy) {
        if (multi_) curl_multi_remove_handle(M(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = nullptr;
    if (t.url) curl_url_cleanup(t.url);
    t.url = nullptr;
}

void NetManager::Complete(const std::shared_ptr<WebRequest>& r, WebRequestResult result, std::string error) {
    r->result_ = result;
    r->error_ = std::move(error);
    r->done_ = true;
    r->manager_ = nullptr;
    finished_.push_back(r);
}

void NetManager::Finish(Transfer& t, int code) {
    auto r = t.request;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r->responseCode_ = status;
    auto curlCode = static_cast<CURLcode>(code);
    if (curlCode == CURLE_OK) {
        if (status >= 400)
            Complete(r, WebRequestResult::ProtocolError, "HTTP " + std::to_string(status));
        else
            Complete(r, WebRequestResult::Success, "");
    } else if (curlCode == CURLE_WRITE_ERROR && t.tooLarge) {
        r->text_.clear();
        Complete(r, WebRequestResult::DataProcessingError,
                 "Response larger than " + std::to_string(t.limit) + " bytes");
    } else {
        std::string text =
            t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(curlCode));
        Complete(r, WebRequestResult::ConnectionError, text);
    }
}

void NetManager::Abort(WebRequest& request) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->get() == &request) {
            auto r = *it;
            queue_.erase(it);
            Complete(r, WebRequestResult::ConnectionError, "Request aborted");
            return;
        }
    for (size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i]->request.get() == &request) {
            auto r = transfers_[i]->request;
            ReleaseTransfer(*transfers_[i]);
            transfers_.erase(transfers_.begin() + static_cast<long>(i));
            Complete(r, WebRequestResult::ConnectionError, "Request aborted");
            StartQueued();
            return;
        }
}

void NetManager::StartQueued() {
    while (!queue_.empty() && static_cast<int>(transfers_.size()) < maxInFlight_) {
        auto r = std::move(queue_.front());
        queue_.pop_front();
        Start(std::move(r));
    }
}

void NetManager::Poll() {
    if (!transfers_.empty() && multi_) {
        int running = 0;
        curl_multi_perform(M(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(M(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            int code = msg->data.result;
            auto it =
                std::find_if(transfers_.begin(), transfers_.end(), [&](auto& p) { return p.get() == t; });
            if (it == transfers_.end()) continue;
            // msg points into the multi handle and is void once the easy handle is removed.
            Finish(**it, code);
            ReleaseTransfer(**it);
            transfers_.erase(it);
        }
    }
    if (!queue_.empty()) StartQueued();
    if (!finished_.empty()) RunCompletions();
}

void NetManager::RunCompletions() {
    // Completions may send new requests; those finish into a fresh list.
    running_.clear();
    running_.swap(finished_);
    for (auto& r : running_) {
        WebRequest::Completion fn = std::move(r->completion_);
        r->completion_ = nullptr;
        if (!fn) continue;
        if (r->hasOwner_ && (!r->owner_ || !r->owner_->ptr)) continue;
        CallGuarded(
            [&] { fn(*r); },
            [&](const char* what) {
                Log::Error("WebRequest: completion for '" + LoggableUrl(r->url_) + "' threw: " + what);
            });
    }
    running_.clear();
}

void NetManager::WaitForActivity(int maxMs) {
    if (transfers_.empty() || !multi_ || maxMs <= 0) return;
    int fds = 0;
    curl_multi_poll(M(multi_), nullptr, 0, maxMs, &fds);
}

void NetManager::Drain(double seconds) {
    using Clock = std::chrono::steady_clock;
    auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while ((!transfers_.empty() || !queue_.empty()) && Clock::now() < deadline) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        WaitForActivity(static_cast<int>(std::clamp<long long>(left, 1, 50)));
        Poll();
    }
    if (!finished_.empty()) RunCompletions();
    DropAll("at quit");
}

void NetManager::DropAll(const char* when) {
    size_t n = transfers_.size() + queue_.size();
    if (n == 0) return;
    std::string urls;
    size_t listed = 0;
    auto drop = [&](const std::shared_ptr<WebRequest>& r) {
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
        drop(t->request);
        ReleaseTransfer(*t);
    }
    for (auto& r : queue_)
        drop(r);
    transfers_.clear();
    queue_.clear();
    if (n > listed) urls += " and " + std::to_string(n - listed) + " more";
    Log::Warning("WebRequest: dropped " + std::to_string(n) + " unfinished request(s) " + when + ": " + urls);
}

}  // namespace engine
