/*
 * Holds what a request asks for and lets it change until it is sent. The setters test sent_ and
 * refuse with a log line; Send stores the completion and the owner, then passes a shared pointer
 * to the current world's NetManager. The response fields are read here but written by that friend
 * class.
 */
#include "engine/net/WebRequest.h"

#include <strings.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetManager.h"

namespace engine {

// The switch has no default, so a compiler can warn when an enumerator is added; a value outside
// the enum gives "?".
const char* WebRequestResultName(WebRequestResult r) {
    switch (r) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

namespace {
// Sizes are compared first because strncasecmp takes one length for both, and a string_view need
// not end in a null.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = std::make_shared<WebRequest>(std::move(url), "POST");
    r->body_ = std::move(body);
    // An empty contentType adds no header; any other value goes through the checks of
    // SetRequestHeader.
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
    return r;
}

void WebRequest::SetMethod(std::string method) {
    if (sent_) {
        Log::Error("WebRequest: method of a sent request cannot change");
        return;
    }
    method_ = std::move(method);
}

void WebRequest::SetBody(std::string utf8) {
    if (sent_) {
        Log::Error("WebRequest: body of a sent request cannot change");
        return;
    }
    body_ = std::move(utf8);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (sent_) {
        Log::Error("WebRequest: headers of a sent request cannot change");
        return;
    }
    // A line break would let a value start a header of its own.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Log::Error("WebRequest: header '" + name + "' refused: empty name, or a colon or line break in it");
        return;
    }
    for (auto& h : requestHeaders_)
        if (SameName(h.first, name)) {
            // The first spelling and position stay: setting content-type after Post changes the
            // value stored under Content-Type.
            h.second = std::move(value);
            return;
        }
    requestHeaders_.emplace_back(std::move(name), std::move(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    for (auto& h : requestHeaders_)
        if (SameName(h.first, name)) return h.second;
    return {};
}

// Returns the first match; an absent header and one with an empty value look the same.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& h : responseHeaders_)
        if (SameName(h.first, name)) return h.second;
    return {};
}

void WebRequest::Send(Completion onDone) {
    Send(nullptr, std::move(onDone));
}

void WebRequest::Send(const Object* owner, Completion onDone) {
    if (sent_) {
        Log::Error("WebRequest: '" + NetManager::LoggableUrl(url_) + "' was already sent");
        return;
    }
    // The lock is empty unless a shared_ptr owns the request. It is tested before completion_ is
    // stored, so a refused call changes nothing.
    auto self = weak_from_this().lock();
    if (!self) {
        Log::Error("WebRequest: '" + NetManager::LoggableUrl(url_) +
                   "' must be made with std::make_shared (or Get/Post) to be sent");
        return;
    }
    completion_ = std::move(onDone);
    if (owner) {
        // The life record can outlive the owner, and hasOwner_ tells a request without an owner
        // from one whose owner is gone.
        owner_ = owner->life();
        hasOwner_ = true;
    }
    NetManager::Of(World::Current()).Send(std::move(self));
}

void WebRequest::Abort() {
    if (manager_ && !done_) manager_->Abort(*this);
}

}  // namespace engine
