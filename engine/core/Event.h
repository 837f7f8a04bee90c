#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
void LogListenerException(const char* what);
}  // namespace detail

// Multicast event. Listeners run in the order added; adding or removing during Invoke is safe (a listener
// added during Invoke first runs on the next Invoke); a listener bound to an owner stops when it is destroyed.
template <class... Args>
class Event {
public:
    using Handle = uint64_t;
    using Fn = std::function<void(Args...)>;

    Handle Add(Fn fn) { return AddImpl(std::move(fn), nullptr); }
    Handle Add(const Object* owner, Fn fn) { return AddImpl(std::move(fn), owner ? owner->life() : nullptr); }

    void Remove(Handle h) {
        for (auto& l : listeners_)
            if (l.id == h) l.removed = true;
        Compact();
    }
    void RemoveAll() {
        for (auto& l : listeners_) l.removed = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            Listener& l = listeners_[i];
            if (l.removed) continue;
            if (l.bound && !l.owner->ptr) {
                l.removed = true;
                continue;
            }
            // A throwing listener is logged and the rest still run.
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                detail::LogListenerException(e.what());
            } catch (...) {
                detail::LogListenerException("unknown exception");
            }
        }
        --depth_;
        Compact();
    }

    size_t count() const {
        size_t c = 0;
        for (auto& l : listeners_)
            if (!l.removed && (!l.bound || l.owner->ptr)) ++c;
        return c;
    }
    bool empty() const { return count() == 0; }

private:
    struct Listener {
        Handle id;
        Fn fn;
        std::shared_ptr<detail::Life> owner;
        bool bound;
        bool removed;
    };

    Handle AddImpl(Fn fn, std::shared_ptr<detail::Life> owner) {
        Handle id = next_++;
        bool bound = owner != nullptr;
        listeners_.push_back(Listener{id, std::move(fn), std::move(owner), bound, false});
        return id;
    }
    void Compact() {
        if (depth_ > 0) return;
        while (!listeners_.empty() && listeners_.front().removed) listeners_.pop_front();
        bool any = false;
        for (auto& l : listeners_) any |= l.removed;
        if (!any) return;
        std::deque<Listener> kept;
        for (auto& l : listeners_)
            if (!l.removed) kept.push_back(std::move(l));
        listeners_.swap(kept);
    }

    std::deque<Listener> listeners_;
    Handle next_ = 1;
    int depth_ = 0;
};

}  // namespace engine
