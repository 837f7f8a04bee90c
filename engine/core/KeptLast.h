#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace engine {

// The newest `capacity` items of a record that would otherwise grow for the whole run, and how many older
// ones were let go. Reads like a sequence, oldest first.
template <class T>
class KeptLast {
public:
    explicit KeptLast(size_t capacity) : capacity_(capacity ? capacity : 1) {}

    void push_back(T item) {
        items_.push_back(std::move(item));
        Trim();
    }
    void clear() { items_.clear(); }
    void SetCapacity(size_t capacity) {
        capacity_ = capacity ? capacity : 1;
        Trim();
    }
    size_t capacity() const { return capacity_; }
    // Items let go since the record began.
    uint64_t dropped() const { return dropped_; }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t i) const { return items_[i]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto rbegin() const { return items_.rbegin(); }
    auto rend() const { return items_.rend(); }

private:
    void Trim() {
        while (items_.size() > capacity_) {
            items_.pop_front();
            ++dropped_;
        }
    }

    std::deque<T> items_;
    size_t capacity_;
    uint64_t dropped_ = 0;
};

}  // namespace engine
