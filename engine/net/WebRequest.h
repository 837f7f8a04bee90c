#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class NetManager;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* WebRequestResultName(WebRequestResult r);

// One asynchronous HTTP request: method, URL, raw UTF-8 body and headers in; result, status, error text and
// response text out. Send hands it to the current world's NetManager, which moves it along once a frame
// without blocking and runs the completion on the main thread inside a frame. Plain http goes only to
// loopback addresses; anything else must be https (with certificate checks).
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Completion = std::function<void(WebRequest&)>;
    using Header = std::pair<std::string, std::string>;

    explicit WebRequest(std::string url, std::string method = "GET");
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/json");

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    void SetMethod(std::string method);
    const std::string& body() const { return body_; }
    void SetBody(std::string utf8);
    // Replaces a header of the same name (names compare without case).
    void SetRequestHeader(std::string name, std::string value);
    std::string GetRequestHeader(std::string_view name) const;
    const std::vector<Header>& requestHeaders() const { return requestHeaders_; }
    // Seconds; 0 takes the manager's defaults.
    float timeout() const { return timeout_; }
    void SetTimeout(float seconds) { timeout_ = seconds > 0 ? seconds : 0; }
    float connectTimeout() const { return connectTimeout_; }
    void SetConnectTimeout(float seconds) { connectTimeout_ = seconds > 0 ? seconds : 0; }

    // Sends through the current world's manager. The completion runs once, during a later frame; with an
    // owner it is skipped when the owner is gone by then. A request is sent at most once.
    void Send(Completion onDone = nullptr);
    void Send(const Object* owner, Completion onDone);
    // Ends the request as a connection error; its completion still runs in the next frame.
    void Abort();

    bool sent() const { return sent_; }
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    // The HTTP status, 0 when none arrived.
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    std::string GetResponseHeader(std::string_view name) const;
    const std::vector<Header>& responseHeaders() const { return responseHeaders_; }

private:
    friend class NetManager;
    NetManager* manager_ = nullptr;  // while queued or in flight

    std::string url_;
    std::string method_;
    std::string body_;
    std::vector<Header> requestHeaders_;
    float timeout_ = 0;
    float connectTimeout_ = 0;

    Completion completion_;
    std::shared_ptr<detail::Life> owner_;
    bool hasOwner_ = false;
    bool sent_ = false;
    bool done_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string text_;
    std::vector<Header> responseHeaders_;
};

}  // namespace engine
