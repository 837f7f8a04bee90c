#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Guarded.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
void LogListenerException(const char* what);
}  // namespace detail

// Multicast event. Listeners run in the order added. An Invoke runs over the listeners as they stood when it
// began: one added during it first runs on the next Invoke, and one removed during it still runs this time
// (a click that clears its button's listeners still reaches the rest). A listener bound to an owner stops at
// once when the owner is destroyed.
//
// Listeners are removed by the handle Add returns, by owner, or, for a member function or a plain function,
// by the callback itself: adding one twice runs it twice, and removing it removes every copy.
template <class... Args>
class Event {
public:
    using Handle = uint64_t;
    using Fn = std::function<void(Args...)>;

    Handle Add(Fn fn) { return AddImpl(std::move(fn), nullptr, Key{}); }
    Handle Add(const Object* owner, Fn fn) { return AddImpl(std::move(fn), LifeOf(owner), Key{}); }
    // A member function of an object; an engine object is also its owner.
    template <class T, class C>
    Handle Add(T* object, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        C* self = object;
        return AddImpl([self, method](Args... args) { (self->*method)(args...); }, OwnerOf(object),
                       KeyOf(self, method));
    }
    template <class F>
    requires std::is_function_v<F> Handle Add(F* fn) { return AddImpl(Fn(fn), nullptr, KeyOf(nullptr, fn)); }

    void Remove(Handle h) {
        MarkIf([h](const Listener& l) { return l.id == h; });
    }
    // Every copy of the member function on that object; returns how many were removed.
    template <class T, class C>
    int Remove(T* object, void (C::*method)(Args...)) {
        C* self = object;
        Key key = KeyOf(self, method);
        return MarkIf([&key](const Listener& l) { return l.key == key; });
    }
    template <class F>
    requires std::is_function_v<F>
    int Remove(F* fn) {
        Key key = KeyOf(nullptr, fn);
        return MarkIf([&key](const Listener& l) { return l.key == key; });
    }
    // Every listener bound to the owner (with Add(owner, fn) or as the object of a member function).
    int RemoveOwner(const Object* owner) {
        if (!owner) return 0;
        const detail::Life* life = owner->life().get();
        return MarkIf([life](const Listener& l) { return l.owner.get() == life; });
    }
    void RemoveAll() {
        MarkIf([](const Listener&) { return true; });
    }

    void Invoke(Args... args) {
        ++depth_;
        // Removals stamped after this mark still run in this pass; listeners past n were added during it.
        const uint64_t began = stamp_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            Listener& l = listeners_[i];
            if (l.removedAt != 0 && l.removedAt <= began) continue;
            if (l.owner && !l.owner->ptr) {
                if (l.removedAt == 0) l.removedAt = ++stamp_;
                continue;
            }
            // A throwing listener is logged and the rest still run.
            CallGuarded([&] { l.fn(args...); }, [](const char* what) { detail::LogListenerException(what); });
        }
        --depth_;
        Compact();
    }

    size_t count() const {
        size_t c = 0;
        for (auto& l : listeners_)
            if (l.removedAt == 0 && (!l.owner || l.owner->ptr)) ++c;
        return c;
    }
    bool empty() const { return count() == 0; }

private:
    // What a listener was made from, when that can be named again: an object and the bytes of a member (or
    // plain) function pointer.
    struct Key {
        const void* object = nullptr;
        unsigned char fn[2 * sizeof(void*)] = {};
        bool set = false;
        bool operator==(const Key& o) const {
            return set && o.set && object == o.object && std::memcmp(fn, o.fn, sizeof fn) == 0;
        }
    };
    struct Listener {
        Handle id;
        Fn fn;
        std::shared_ptr<detail::Life> owner;
        Key key;
        uint64_t removedAt;  // 0 while listening
    };

    template <class P>
    static Key KeyOf(const void* object, P fn) {
        static_assert(sizeof(P) <= sizeof(Key::fn), "function pointer too large for a listener key");
        Key k;
        k.object = object;
        std::memcpy(k.fn, &fn, sizeof(P));
        k.set = true;
        return k;
    }
    static std::shared_ptr<detail::Life> LifeOf(const Object* owner) {
        return owner ? owner->life() : nullptr;
    }
    template <class T>
    static std::shared_ptr<detail::Life> OwnerOf(T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return LifeOf(object);
        else
            return nullptr;
    }

    Handle AddImpl(Fn fn, std::shared_ptr<detail::Life> owner, Key key) {
        Handle id = next_++;
        listeners_.push_back(Listener{id, std::move(fn), std::move(owner), key, 0});
        return id;
    }
    template <class Pred>
    int MarkIf(Pred pred) {
        int marked = 0;
        for (auto& l : listeners_)
            if (l.removedAt == 0 && pred(l)) {
                l.removedAt = ++stamp_;
                ++marked;
            }
        Compact();
        return marked;
    }
    // Drops removed listeners once no Invoke is running, in place.
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removedAt != 0; });
    }

    std::deque<Listener> listeners_;
    Handle next_ = 1;
    uint64_t stamp_ = 0;
    int depth_ = 0;
};

}  // namespace engine
