/*
 * Turns JSON descriptions of sounds and tunes into single-channel float samples. ParseRecipe and
 * ParseMusic check the data and build layers, Vary derives a changed copy of a recipe, and the two
 * Render functions mix everything through RenderLayer and then scale it with Normalise. Randomness
 * comes from seeds handed down from the caller, so the same input and seed give the same noise.
 * Bad data is reported by throwing from Fail.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Small deterministic generator, so the generated files are identical on every machine and build.
struct Rng {
    uint64_t state;
    // An xorshift state of zero would stay zero for ever; mixing in a constant lets seed 0 work
    // like the others.
    explicit Rng(uint32_t seed) : state(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) * 0xBF58476D1CE4E5B9ull)) {
        Next();
    }
    // The shifts and their order define the sequence, so changing them changes every noise sound
    // and every variation.
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 32);
    }
    double Unit() { return Next() / 4294967296.0; }  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Unit(); }
};

// Being noreturn lets callers such as ParseWave end with it and return nothing.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Only a missing key gives the fallback; a key with another type, null included, is an error.
double Number(const nlohmann::json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return j[key].get<double>();
}

// A number or a note name ("A4").
bool Value(const nlohmann::json& v, double& out) {
    if (v.is_number())
        out = v.get<double>();
    else if (v.is_string())
        out = NoteFrequency(v.get<std::string>());
    else
        return false;
    return true;
}

// A value, or [start, end] for a glide.
void Pair(const nlohmann::json& j, const char* key, double& a, double& b) {
    // A missing key leaves a and b as they were, so callers set the defaults beforehand.
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // A single value sets both ends, which for a frequency means no glide.
    if (Value(v, a)) {
        b = a;
    } else if (!(v.is_array() && v.size() == 2 && Value(v[0], a) && Value(v[1], b))) {
        Fail(std::string("\"") + key + "\" must be a number or [start, end]");
    }
}

Layer::Wave ParseWave(const std::string& name) {
    if (name == "sine") return Layer::Wave::Sine;
    if (name == "square") return Layer::Wave::Square;
    if (name == "triangle") return Layer::Wave::Triangle;
    if (name == "saw") return Layer::Wave::Saw;
    if (name == "noise") return Layer::Wave::Noise;
    Fail("unknown wave \"" + name + "\" (sine, square, triangle, saw, noise)");
}

// Must list every key ParseLayer reads, because it refuses any key that is not here.
const char* kLayerKeys[] = {"wave",    "freq",     "start",   "length", "env", "amp",
                            "duty",    "vibrato",  "tremolo", "fm",     "arp", "arpStep",
                            "lowpass", "highpass", "drive",   "repeat", "seed"};

Layer ParseLayer(const nlohmann::json& j, uint32_t seed) {
    if (!j.is_object()) Fail("a layer must be an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kLayerKeys), std::end(kLayerKeys),
                         [&](const char* k) { return it.key() == k; }) == std::end(kLayerKeys))
            Fail("unknown layer field \"" + it.key() + "\"");
    Layer l;
    l.seed = seed;
    if (j.contains("wave")) l.wave = ParseWave(j["wave"].get<std::string>());
    Pair(j, "freq", l.freqStart, l.freqEnd);
    l.start = Number(j, "start", 0);
    // -1 means "until the sound ends"; RenderLayerRepeats works out the real length and Vary
    // leaves the mark alone.
    l.length = Number(j, "length", -1);
    if (j.contains("env")) {
        const auto& e = j["env"];
        if (!e.is_array() || e.size() != 4) Fail("\"env\" must be [attack, decay, sustain, release]");
        l.attack = e[0].get<double>();
        l.decay = e[1].get<double>();
        l.sustain = e[2].get<double>();
        l.release = e[3].get<double>();
    }
    l.amp = Number(j, "amp", 1);
    l.duty = Number(j, "duty", 0.5);
    Pair(j, "vibrato", l.vibratoRate, l.vibratoDepth);
    Pair(j, "tremolo", l.tremoloRate, l.tremoloDepth);
    Pair(j, "fm", l.fmRatio, l.fmIndex);
    if (j.contains("arp")) l.arp = j["arp"].get<std::vector<double>>();
    l.arpStep = Number(j, "arpStep", 0.05);
    Pair(j, "lowpass", l.lowpassStart, l.lowpassEnd);
    l.highpass = Number(j, "highpass", 0);
    l.drive = Number(j, "drive", 0);
    if (j.contains("repeat")) {
        const auto& r = j["repeat"];
        if (!r.is_array() || r.size() < 2) Fail("\"repeat\" must be [count, every] or [count, every, decay]");
        l.repeat = r[0].get<int>();
        l.repeatEvery = r[1].get<double>();
        l.repeatDecay = r.size() > 2 ? r[2].get<double>() : 1.0;
    }
    // The product is taken first, wrapping at 32 bits, and then combined with the caller's seed,
    // so a layer's own seed still depends on the sound it belongs to.
    if (j.contains("seed")) l.seed = seed ^ j["seed"].get<uint32_t>() * 2654435761u;
    // RenderLayer takes the logarithm of the ratio of these two.
    if (l.freqStart <= 0 || l.freqEnd <= 0) Fail("\"freq\" must be positive");
    if (l.attack < 0 || l.decay < 0 || l.release < 0 || l.sustain < 0)
        Fail("\"env\" values must not be negative");
    if (l.repeat < 1 || l.repeat > 64) Fail("\"repeat\" count must be 1..64");
    // RenderLayer divides the time by arpStep.
    if (!l.arp.empty() && l.arpStep <= 0) Fail("\"arpStep\" must be positive");
    return l;
}

double Clamp01(double v) {
    return std::min(1.0, std::max(0.0, v));
}

// Envelope at t of a layer that sounds for len seconds; attack, decay and release shrink together when the
// layer is too short for them.
double Envelope(const Layer& l, double t, double len) {
    double a = l.attack, d = l.decay, r = l.release;
    double total = a + d + r;
    // With attack 0.1, decay 0.2 and release 0.1 in a sound of 0.2 seconds, k is 0.5 and they
    // become 0.05, 0.1 and 0.05.
    if (total > len && total > 0) {
        double k = len / total;
        a *= k;
        d *= k;
        r *= k;
    }
    double level;
    // A zero attack or decay never enters its branch, so neither division meets a zero.
    if (t < a)
        level = t / a;
    else if (t < a + d) {
        double x = (t - a) / d;
        // Falls quickly at first and then levels out: halfway to a sustain of 0.4 the level is 0.4
        // + 0.6 * 0.25 = 0.55.
        level = l.sustain + (1 - l.sustain) * (1 - x) * (1 - x);
    } else
        level = l.sustain;
    double releaseStart = len - r;
    if (t > releaseStart && r > 0) {
        double x = Clamp01((t - releaseStart) / r);
        // Scales the level reached so far, so the release starts without a jump and ends at zero
        // when t reaches len.
        level *= (1 - x) * (1 - x);
    }
    return level;
}

double Oscillator(Layer::Wave w, double phase, double duty) {
    // Phase counts whole cycles, so the fraction is the place within the current one.
    double p = phase - std::floor(phase);
    switch (w) {
        case Layer::Wave::Sine:
            return std::sin(kTwoPi * p);
        case Layer::Wave::Square:
            return p < duty ? 1.0 : -1.0;
        case Layer::Wave::Triangle:
            // Rises from -1 at the start of the cycle to 1 in the middle and falls back.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Layer::Wave::Saw:
            return 2 * p - 1;
        case Layer::Wave::Noise:
            // RenderLayer draws noise from its own generator and does not come here for it.
            break;
    }
    return 0;
}

// Adds one pass of a layer into out, starting at sample offset (wrapping around when wrap is set).
void RenderLayer(const Layer& l, double len, double gain, std::vector<float>& out, int64_t offset, int rate,
                 bool wrap, uint32_t seed) {
    // A layer that starts at or after the end of its sound gets no positive length and stays
    // silent.
    if (len <= 0) return;
    Rng rng(seed);
    auto n = static_cast<int64_t>(len * rate);
    // Phases and filter memory start from zero on each call, so no repeat or note inherits
    // anything from the one before.
    double phase = 0, modPhase = 0, lp1 = 0, lp2 = 0, hp = 0;
    double dt = 1.0 / rate;
    // The glide is exponential, so equal times cover equal musical intervals: from 880 to 220 Hz
    // the halfway point is 440.
    double glide = std::log(l.freqEnd / l.freqStart);
    // Both cutoffs must be positive for the filter to run, which also keeps the logarithm below
    // defined.
    bool lowpass = l.lowpassStart > 0 && l.lowpassEnd > 0;
    double lpGlide = lowpass ? std::log(l.lowpassEnd / l.lowpassStart) : 0;
    double hpA = l.highpass > 0 ? 1 - std::exp(-kTwoPi * l.highpass * dt) : 0;
    auto size = static_cast<int64_t>(out.size());
    for (int64_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) * dt;
        double x = t / len;
        double f = l.freqStart * std::exp(glide * x);
        if (l.vibratoDepth != 0)
            f *= std::pow(2.0, l.vibratoDepth / 12 * std::sin(kTwoPi * l.vibratoRate * t));
        // Offsets are in semitones and the list repeats: with three entries and a step of 0.05, t
        // = 0.17 is step 3, which is entry 0 again.
        if (!l.arp.empty()) f *= std::pow(2.0, l.arp[static_cast<size_t>(t / l.arpStep) % l.arp.size()] / 12);
        double v;
        if (l.wave == Layer::Wave::Noise) {
            v = rng.Unit() * 2 - 1;
        } else if (l.fmIndex != 0) {
            // A layer with an fm index is a sine carrier whatever its wave, unless it is noise.
            // The envelope also scales the index, so the sound grows duller as it fades.
            double env = Envelope(l, t, len);
            v = std::sin(kTwoPi * phase + l.fmIndex * env * std::sin(kTwoPi * modPhase));
            modPhase += f * l.fmRatio * dt;
        } else {
            v = Oscillator(l.wave, phase, l.duty);
        }
        // Phase is summed step by step rather than computed as f * t, so a change of pitch bends
        // the wave without a jump.
        phase += f * dt;
        if (lowpass) {
            double fc = l.lowpassStart * std::exp(lpGlide * x);
            // The cutoff is held below half the sample rate; at 44100 that is 19845 Hz. Two
            // one-pole stages in a row make the slope steeper.
            double a = 1 - std::exp(-kTwoPi * std::min(fc, rate * 0.45) * dt);
            lp1 += a * (v - lp1);
            lp2 += a * (lp1 - lp2);
            v = lp2;
        }
        if (hpA > 0) {
            // hp follows the slow part of the signal, and taking it away leaves the high part.
            hp += hpA * (v - hp);
            v -= hp;
        }
        // Dividing by tanh(1 + drive) keeps an input of 1 at 1 while quieter parts are pushed up.
        if (l.drive > 0) v = std::tanh(v * (1 + l.drive)) / std::tanh(1 + l.drive);
        double amp = l.amp * gain * Envelope(l, t, len);
        if (l.tremoloDepth > 0)
            amp *= 1 - l.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * l.tremoloRate * t));
        int64_t at = offset + i;
        if (wrap)
            at = ((at % size) + size) % size;
        else if (at >= size)
            break;
        // Adds to what is there, which is how layers, repeats and notes are mixed.
        out[static_cast<size_t>(at)] += static_cast<float>(v * amp);
    }
}

void RenderLayerRepeats(const Layer& l, double soundLength, std::vector<float>& out, int64_t offset, int rate,
                        bool wrap, double gain) {
    // A negative length fills the rest of the sound after the layer's start.
    double len = l.length >= 0 ? l.length : soundLength - l.start;
    double g = gain;
    for (int k = 0; k < l.repeat; ++k) {
        double start = l.start + k * l.repeatEvery;
        // Each repeat gets its own seed, so repeated noise bursts are not identical copies.
        RenderLayer(l, len, g, out, offset + static_cast<int64_t>(start * rate), rate, wrap,
                    l.seed + static_cast<uint32_t>(k) * 7919u);
        g *= l.repeatDecay;
    }
}

// Scales both ways, so quiet mixes are raised as well as loud ones lowered. A target of zero or
// less leaves the levels alone, and a silent buffer is left as it is.
void Normalise(std::vector<float>& buf, double peakTarget) {
    if (peakTarget <= 0) return;
    float peak = 0;
    for (float v : buf)
        peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    auto k = static_cast<float>(peakTarget / peak);
    for (float& v : buf)
        v *= k;
}

}  // namespace

// FNV-1a over the bytes. The tune renderer mixes it into note seeds, so changing it changes the
// noise in tunes.
uint32_t HashName(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

double NoteFrequency(const std::string& name) {
    // Octaves start at C, which is why A and B hold the largest values.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') Fail("bad note \"" + name + "\"");
    int semi = kSemis[name[0] - 'A'];
    size_t i = 1;
    // The semitone may leave 0..11 and still come out right: B#4 gives 12 and lands on the same
    // number as C5.
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    if (i >= name.size()) Fail("bad note \"" + name + "\"");
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // Refuses trailing text as in "A4x". Fail throws a runtime_error, so the catch below does
        // not see it; that one is for the errors of stoi itself.
        if (used != name.size() - i) Fail("bad note \"" + name + "\"");
    } catch (const std::logic_error&) {
        Fail("bad note \"" + name + "\"");
    }
    // A4 is (4 + 1) * 12 + 9 = 69, which gives exactly 440 Hz.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe ParseRecipe(const nlohmann::json& j, uint32_t seed) {
    if (!j.is_object()) Fail("a sound must be an object");
    Recipe r;
    r.length = Number(j, "length", 0.3);
    r.gain = Number(j, "gain", 0.8);
    if (r.length <= 0) Fail("\"length\" must be positive");
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
        Fail("\"layers\" must be a list");
    // Layers take consecutive seeds, so two noise layers differ, and reordering layers changes
    // their noise.
    uint32_t s = seed;
    for (const auto& l : j["layers"])
        r.layers.push_back(ParseLayer(l, s++));
    return r;
}

Music ParseMusic(const nlohmann::json& j, uint32_t seed) {
    Music m;
    m.bpm = Number(j, "bpm", 120);
    m.beats = Number(j, "beats", 32);
    m.gain = Number(j, "gain", 0.7);
    if (m.bpm <= 0 || m.beats <= 0) Fail("\"bpm\" and \"beats\" must be positive");
    if (!j.contains("tracks") || !j["tracks"].is_array()) Fail("\"tracks\" must be a list");
    uint32_t s = seed;
    for (const auto& t : j["tracks"]) {
        Music::Track track;
        track.amp = Number(t, "amp", 1);
        // The presence of "pattern" decides that this is a drum track; voice and notes are then
        // not read.
        if (t.contains("pattern")) {
            track.drums = true;
            track.pattern = t["pattern"].get<std::string>();
            track.step = Number(t, "step", 0.25);
            if (!t.contains("hit")) Fail("a drum track needs a \"hit\" sound");
            track.hit = ParseRecipe(t["hit"], s++);
        } else {
            if (!t.contains("voice") || !t.contains("notes"))
                Fail("a melodic track needs \"voice\" and \"notes\"");
            track.voice = ParseLayer(t["voice"], s++);
            track.notes = t["notes"].get<std::string>();
            track.legato = Number(t, "legato", 0.9);
        }
        m.tracks.push_back(std::move(track));
    }
    return m;
}

// Works on a copy and draws all its random choices from seed, so the same seed gives the same
// variation.
Recipe Vary(const Recipe& base, const nlohmann::json& vary, uint32_t seed) {
    Rng rng(seed);
    // A missing key still draws a number, with a range of 1 to 1, so adding one key does not shift
    // the draws of the others. The order of the four calls matters for the same reason.
    auto factor = [&](const char* key) {
        double a = 1, b = 1;
        Pair(vary, key, a, b);
        return rng.Range(a, b);
    };
    double pitch = factor("pitch"), time = factor("time"), bend = factor("bend"), cutoff = factor("cutoff");
    std::vector<Layer::Wave> waves;
    if (vary.contains("waves"))
        for (const auto& w : vary["waves"])
            waves.push_back(ParseWave(w.get<std::string>()));
    // One wave is drawn for the whole sound, so all its pitched layers change together.
    Layer::Wave wave = waves.empty() ? Layer::Wave::Sine : waves[rng.Next() % waves.size()];

    Recipe r = base;
    r.length *= time;
    for (Layer& l : r.layers) {
        if (l.wave != Layer::Wave::Noise) {
            if (!waves.empty()) l.wave = wave;
            l.freqStart *= pitch;
            // Bend moves only the end of the glide: 400 to 400 Hz with pitch 1.5 and bend 0.5
            // becomes 600 to 300.
            l.freqEnd *= pitch * bend;
        }
        // A cutoff of zero stays zero, so a filter that is off is not switched on.
        l.lowpassStart *= cutoff;
        l.lowpassEnd *= cutoff;
        l.start *= time;
        if (l.length >= 0) l.length *= time;
        l.attack *= time;
        l.decay *= time;
        l.release *= time;
        l.repeatEvery *= time;
        l.arpStep *= time;
        l.seed ^= seed * 2246822519u;
    }
    return r;
}

std::vector<float> Render(const Recipe& r, int rate) {
    std::vector<float> out(static_cast<size_t>(r.length * rate), 0.f);
    for (const Layer& l : r.layers)
        RenderLayerRepeats(l, r.length, out, 0, rate, false, 1.0);
    // Comes before the fade, so the peak is measured on the full signal.
    Normalise(out, r.gain);
    // A few milliseconds of fade so a sound never ends on a click.
    size_t fade = std::min(out.size(), static_cast<size_t>(rate / 200));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

std::vector<float> Render(const Music& m, int rate) {
    double beat = 60.0 / m.bpm;
    double length = m.beats * beat;
    // The buffer holds exactly one pass of the tune. Notes and drum hits that run past its end
    // continue at its beginning, so the tune can loop without cutting them off.
    std::vector<float> out(static_cast<size_t>(std::llround(length * rate)), 0.f);
    for (const Music::Track& t : m.tracks) {
        if (t.drums) {
            if (t.pattern.empty()) continue;
            // Rendered once and added at each step; it already has its own gain and fade.
            std::vector<float> hit = Render(t.hit, rate);
            auto steps = static_cast<int64_t>(std::llround(m.beats / t.step));
            for (int64_t k = 0; k < steps; ++k) {
                // Only x sounds, any other character is a rest, and a short pattern repeats until
                // the tune is full.
                if (t.pattern[static_cast<size_t>(k) % t.pattern.size()] != 'x') continue;
                // Computed from the step number each time, so rounding errors do not add up along
                // the track.
                auto at = static_cast<int64_t>(std::llround(static_cast<double>(k) * t.step * beat * rate));
                for (size_t i = 0; i < hit.size(); ++i)
                    out[static_cast<size_t>((at + static_cast<int64_t>(i)) %
                                            static_cast<int64_t>(out.size()))] +=
                        hit[i] * static_cast<float>(t.amp);
            }
            continue;
        }
        std::istringstream notes(t.notes);
        std::string token;
        double at = 0;
        while (notes >> token) {
            // Each token is a name and a length in beats, as in "C5:1"; the name r is a rest.
            auto colon = token.find(':');
            if (colon == std::string::npos) Fail("note \"" + token + "\" needs a length (C5:1)");
            std::string name = token.substr(0, colon);
            double beats = std::stod(token.substr(colon + 1));
            if (name != "r") {
                Layer l = t.voice;
                // The note replaces both ends of the voice's frequency, so a glide in the voice
                // has no effect here. Calling RenderLayer directly also skips its repeats.
                l.freqStart = l.freqEnd = NoteFrequency(name);
                l.start = 0;
                // One beat at 120 bpm with legato 0.9 sounds for 0.45 seconds; a value above 1
                // lets notes overlap.
                double len = beats * beat * t.legato;
                l.length = len;
                RenderLayer(l, len, t.amp, out, static_cast<int64_t>(std::llround(at * beat * rate)), rate,
                            true, l.seed + HashName(token) + static_cast<uint32_t>(at * 97));
            }
            at += beats;
        }
        // The lengths must fill the tune exactly, or the track would fall out of step with the
        // others; the tolerance allows for rounding in sums of fractions.
        if (std::abs(at - m.beats) > 1e-9)
            Fail("a track lasts " + std::to_string(at) + " beats, the tune " + std::to_string(m.beats));
    }
    Normalise(out, m.gain);
    return out;
}

}  // namespace synth
