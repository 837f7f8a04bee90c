/*
 * Measures what a world frame costs while many looping sources play and the listener moves. The
 * clip is synthesised in memory, so no sound file is needed, and the sources share it. The audio
 * mode outlives the world: it is chosen before the world is built and put back after the world is
 * gone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

std::shared_ptr<engine::AudioClip> Tone() {
    std::vector<int16_t> samples(22050);
    // A sine of amplitude 8000, well inside the int16_t range; 0.125 radians per sample makes a
    // cycle about every 50 samples.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(0.125 * static_cast<double>(i)));
    return engine::AudioClip::Create("Tone", std::move(samples), 1, 22050);
}

// Frame cost of N looping 3D sources with a moving listener; range(1) is 1 with the null OpenAL device,
// 0 without any device. Reported per source update.
void BM_AudioFrame(benchmark::State& state) {
    bool device = state.range(1) != 0;
    if (device) ::setenv("ALSOFT_DRIVERS", "null", 1);
    engine::AudioSystem::SetForceSilent(!device);
    {
        engine::World world;
        auto clip = Tone();
        auto* ear = engine::GameObject::Create("Ear");
        ear->AddComponent<engine::AudioListener>();
        for (int i = 0; i < state.range(0); ++i) {
            auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
            // Speakers stand in rows of 16, one unit apart: number 35 lands at x 3, z 2.
            s->transform().SetPosition({static_cast<float>(i % 16), 0, static_cast<float>(i / 16)});
            s->SetClip(clip);
            s->SetLoop(true);
            s->SetSpatialBlend(1);
            s->Play();
        }
        float x = 0;
        for (auto _ : state) {
            ear->transform().SetPosition({x += 0.01f, 0, 0});
            world.Step(1.0 / 60.0);
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    engine::AudioSystem::SetForceSilent(false);
}
BENCHMARK(BM_AudioFrame)->Args({64, 0})->Args({64, 1})->Args({200, 1});

}  // namespace
