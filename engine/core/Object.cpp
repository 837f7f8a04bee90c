/*
 * Gives each object a fresh id and empties its liveness record on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
    life_->ptr = this;
}

Object::~Object() {
    life_->ptr = nullptr;
}

}  // namespace engine
