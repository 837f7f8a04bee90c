#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared liveness record: a destroyed object clears ptr, so every handle to it reads empty.
struct Life {
    Object* ptr = nullptr;
};
}  // namespace detail

// Base of scene objects and components: a name, an id and a liveness record for weak handles.
class World;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }
    // False once destroyed, even while its memory waits for the end of the frame.
    bool alive() const { return life_->ptr != nullptr; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class World;
    void MarkDestroyed() { life_->ptr = nullptr; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<detail::Life> life_;
};

// True when o points at a live object: the null test of the original, where a destroyed object reads as none.
inline bool IsAlive(const Object* o) {
    return o && o->alive();
}

}  // namespace engine
