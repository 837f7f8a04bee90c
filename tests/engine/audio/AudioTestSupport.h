#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace audio_test {

// A sine tone whose length is exact in frames, so clip lengths compare exactly.
inline std::shared_ptr<engine::AudioClip> Tone(double seconds, int frequency = 8000, float hz = 440.f) {
    auto frames = static_cast<size_t>(std::llround(seconds * frequency));
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * hz * static_cast<double>(i) / frequency));
    return engine::AudioClip::Create("Tone", std::move(samples), 1, frequency);
}

// A world whose audio runs without a device unless a test opens one. Frames are 1/64 s so that clock sums
// are exact in binary.
class AudioFixture : public testing_support::WorldFixture {
protected:
    static constexpr double kTick = 1.0 / 64.0;

    void SetUp() override {
        engine::AudioSystem::SetForceSilent(true);
        WorldFixture::SetUp();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::AudioSystem::SetForceSilent(false);
    }
    void Tick(int frames = 1) { Step(frames, kTick); }

    engine::AudioSource* NewSource(std::shared_ptr<engine::AudioClip> clip = nullptr, bool loop = false) {
        auto* go = engine::GameObject::Create("Speaker");
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        s->SetLoop(loop);
        return s;
    }
};

}  // namespace audio_test
