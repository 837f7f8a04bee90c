#pragma once

#include <exception>
#include <utility>

namespace engine {

// Runs f where a fault must not stop the frame (a hook, a callback, a listener): an exception is handed to
// report as its message ("unknown exception" for one that is not a std::exception) and the caller goes on.
// Returns false when f threw.
template <class F, class Report>
bool CallGuarded(F&& f, Report&& report) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
    return false;
}

}  // namespace engine
