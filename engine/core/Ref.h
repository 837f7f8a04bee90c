/*
 * Holds the target's shared liveness record, not the target, so a handle can outlive it without
 * keeping it alive. Access and comparison go through get, which reads the record anew each time.
 */
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an object or component: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : life_(p ? static_cast<const Object*>(p)->life() : nullptr) {}
    // The cast is unchecked: converting to a derived T requires that the target really is one.
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!life_ || !life_->ptr) return nullptr;
        return static_cast<T*>(life_->ptr);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Handles to two different destroyed objects compare equal, as both read null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { life_.reset(); }

private:
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
