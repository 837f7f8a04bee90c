#pragma once

#include <string>
#include <vector>

#include "engine/sdk/Recorder.h"
#include "tests/support/WorldFixture.h"

namespace sdk_tests {

using Kind = engine::sdk::Recorder::Kind;

class SdkFixture : public testing_support::WorldFixture {
protected:
    engine::sdk::Recorder& record() { return engine::sdk::Recorder::Get(); }
    std::vector<std::string> Names(const std::string& sdk, Kind kind) { return record().Names(sdk, kind); }
    // Steps until `done` holds, at most `limit` frames; returns the frames stepped, or -1.
    template <class F>
    int StepUntil(F done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace sdk_tests
