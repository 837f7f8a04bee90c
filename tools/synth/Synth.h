#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace synth {

// One voice of a sound: an oscillator or noise, shaped by an envelope and filters.
struct Layer {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    double freqStart = 440, freqEnd = 440;  // exponential glide over the layer
    double start = 0;                       // seconds into the sound
    double length = -1;                     // seconds; < 0 runs to the end of the sound
    double attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.05;
    double amp = 1;
    double duty = 0.5;                         // square waves
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    double fmRatio = 0, fmIndex = 0;           // phase modulation for bells
    std::vector<double> arp;                   // semitone steps cycled every arpStep seconds
    double arpStep = 0.05;
    double lowpassStart = 0, lowpassEnd = 0;  // Hz, 0 = off; glides like the frequency
    double highpass = 0;                      // Hz, 0 = off
    double drive = 0;                         // soft clipping amount, 0 = clean
    int repeat = 1;                           // the layer sounds this many times...
    double repeatEvery = 0.1;                 // ...this far apart...
    double repeatDecay = 1;                   // ...each this much quieter than the one before
    uint32_t seed = 1;
};

struct Recipe {
    double length = 0.3;
    double gain = 0.8;  // peak after normalisation; 0 keeps the raw level
    std::vector<Layer> layers;
};

// A looping tune: melodic tracks play note lists, drum tracks repeat a recipe on a step pattern.
struct Music {
    double bpm = 120;
    double beats = 32;
    double gain = 0.7;
    struct Track {
        Layer voice;        // frequency and length come from each note
        std::string notes;  // "C5:1 E5:0.5 r:0.5" (name:beats, r is a rest)
        double legato = 0.9;
        Recipe hit;           // drum tracks
        std::string pattern;  // "x...x..." one step each, x sounds
        double step = 0.25;   // beats per pattern step
        double amp = 1;
        bool drums = false;
    };
    std::vector<Track> tracks;
};

// Parsing fails with a std::runtime_error whose text names the bad field.
Recipe ParseRecipe(const nlohmann::json& j, uint32_t seed);
Music ParseMusic(const nlohmann::json& j, uint32_t seed);
// Randomises a copy of a recipe for one member of a series: "vary" holds [min, max] ranges of
// pitch, time, bend and cutoff factors, and "waves" a list of waves to pick from.
Recipe Vary(const Recipe& base, const nlohmann::json& vary, uint32_t seed);

std::vector<float> Render(const Recipe& r, int sampleRate);
// The loop's tail wraps to its start, so it repeats without a seam.
std::vector<float> Render(const Music& m, int sampleRate);

// Frequency of a note name ("A4" = 440, "C#5", "Bb3").
double NoteFrequency(const std::string& name);
uint32_t HashName(const std::string& text);

}  // namespace synth
