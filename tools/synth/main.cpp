// Build-time synthesiser: turns the recipes of sounds.json into the game's WAV clips.
// Usage: mirafen_synth sounds.json OUT_DIR   (writes OUT_DIR/Effects/*.wav and OUT_DIR/Musics/*.wav)

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/synth/Synth.h"

namespace fs = std::filesystem;

namespace {

// Counts problems instead of stopping at the first, so one run can report several bad recipes.
// main tests it before touching the output folders and again after writing.
int g_errors = 0;

void Error(const std::string& what) {
    std::fprintf(stderr, "mirafen_synth: error: %s\n", what.c_str());
    ++g_errors;
}

// A name becomes a file name, so path separators, dots and spaces are refused, and so is an empty
// name.
bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// Writes mono 16-bit PCM. Failures also go through Error, which is why main can ignore the
// returned flag.
bool WriteWav(const fs::path& file, const std::vector<float>& samples, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) {
        // No handle exists after a failed open, so the null argument asks libsndfile for its last
        // open error.
        Error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
        return false;
    }
    std::vector<short> pcm(samples.size());
    // Clamping comes before scaling because a sample beyond full scale would not fit a short: 1.5
    // becomes 32767, and -1 becomes -32767.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::max(-1.f, std::min(1.f, samples[i])) * 32767.f));
    sf_count_t written = sf_writef_short(sf, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(sf);
    if (written != static_cast<sf_count_t>(pcm.size())) {
        Error("short write to " + file.string());
        return false;
    }
    return true;
}

// Expands "Monster{i}" over from..to.
std::string SeriesName(const std::string& pattern, int i) {
    // Only the first {i} is replaced, without zero padding: "Monster{i}" with 3 gives "Monster3".
    std::string out = pattern;
    auto at = out.find("{i}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(i));
    return out;
}

}  // namespace

// Works in stages: parse, render everything into memory, check the limits, then write. A bad
// recipe or a broken limit therefore leaves the output folders as they were. Returns 2 for wrong
// usage, 1 for errors and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mirafen_synth sounds.json OUT_DIR\n");
        return 2;
    }
    nlohmann::json doc;
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot open");
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirafen_synth: error: %s: %s\n", argv[1], e.what());
        return 1;
    }
    const fs::path out = argv[2];
    const int rate = doc.value("sampleRate", 22050);
    const double maxEffect = doc.value("maxEffectSeconds", 0.95);
    const double minMusic = doc.value("minMusicSeconds", 8.0);
    const double maxMusic = doc.value("maxMusicSeconds", 16.0);
    const double maxBytes = doc.value("maxTotalBytes", 3000000.0);

    // name -> samples, per folder
    std::map<std::string, std::vector<float>> effects, musics;
    // Single entry point for both maps. The duplicate check also catches a series member that
    // collides with a plain effect, but an effect and a music may share a name because they go to
    // different folders.
    auto add = [&](std::map<std::string, std::vector<float>>& into, const std::string& name,
                   std::vector<float> samples) {
        if (!ValidName(name)) return Error("bad sound name \"" + name + "\" (letters, digits and _ only)");
        if (into.count(name)) return Error("sound \"" + name + "\" is defined twice");
        into.emplace(name, std::move(samples));
    };

    const auto effectDefs = doc.value("effects", nlohmann::json::object());
    const auto seriesDefs = doc.value("series", nlohmann::json::array());
    const auto musicDefs = doc.value("musics", nlohmann::json::object());
    for (auto& [name, recipe] : effectDefs.items()) {
        // The try sits inside the loop so that a bad recipe is reported and the remaining ones are
        // still checked.
        try {
            add(effects, name, synth::Render(synth::ParseRecipe(recipe, synth::HashName(name)), rate));
        } catch (const std::exception& e) {
            Error("effect \"" + name + "\": " + e.what());
        }
    }
    for (const auto& series : seriesDefs) {
        std::string pattern = series.value("name", "");
        try {
            // Without the placeholder, each member would get the same name.
            if (pattern.find("{i}") == std::string::npos) throw std::runtime_error("\"name\" needs {i}");
            int from = series.at("from").get<int>(), to = series.at("to").get<int>();
            if (to < from) throw std::runtime_error("\"to\" is below \"from\"");
            // A series can fix its own seed; otherwise it follows from the name pattern.
            auto seed = series.value("seed", synth::HashName(pattern));
            synth::Recipe base = synth::ParseRecipe(series.at("recipe"), seed);
            const auto vary = series.value("vary", nlohmann::json::object());
            // Both ends are included. Each seed depends on i itself, not on the distance from
            // "from", so widening the range keeps the seeds of existing members. With seed 10,
            // member 2 gets 10 + 2 * 977 = 1964.
            for (int i = from; i <= to; ++i) {
                std::string name = SeriesName(pattern, i);
                add(effects, name,
                    synth::Render(synth::Vary(base, vary, seed + static_cast<uint32_t>(i) * 977u), rate));
            }
        } catch (const std::exception& e) {
            Error("series \"" + pattern + "\": " + e.what());
        }
    }
    for (auto& [name, music] : musicDefs.items()) {
        try {
            add(musics, name, synth::Render(synth::ParseMusic(music, synth::HashName(name)), rate));
        } catch (const std::exception& e) {
            Error("music \"" + name + "\": " + e.what());
        }
    }

    // At the defaults, 0.95 s * 22050 = 20947.5, so 20947 samples pass and 20948 fail.
    for (auto& [name, s] : effects)
        if (static_cast<double>(s.size()) / rate > maxEffect)
            Error("effect \"" + name + "\" lasts " + std::to_string(static_cast<double>(s.size()) / rate) +
                  " s, over the " + std::to_string(maxEffect) + " s limit");
    for (auto& [name, s] : musics) {
        double seconds = static_cast<double>(s.size()) / rate;
        if (seconds < minMusic || seconds > maxMusic)
            Error("music \"" + name + "\" lasts " + std::to_string(seconds) + " s, outside " +
                  std::to_string(minMusic) + ".." + std::to_string(maxMusic) + " s");
    }
    // Predicts the file sizes before anything is written: a 44-byte WAV header plus two bytes per
    // sample, so one second at 22050 Hz counts as 44144 bytes.
    double bytes = 0;
    for (auto* set : {&effects, &musics})
        for (auto& [name, s] : *set)
            bytes += 44.0 + 2.0 * static_cast<double>(s.size());
    if (bytes > maxBytes)
        Error("the sounds take " + std::to_string(static_cast<long long>(bytes)) +
              " bytes, over the budget of " + std::to_string(static_cast<long long>(maxBytes)));
    // Last exit before the disk is changed.
    if (g_errors) return 1;

    for (auto [folder, set] : {std::pair{"Effects", &effects}, std::pair{"Musics", &musics}}) {
        fs::path dir = out / folder;
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            Error("cannot create " + dir.string() + ": " + ec.message());
            // The other folder is still attempted; the counted error makes the run fail at the
            // end.
            continue;
        }
        // Clips dropped from the recipes must not linger in the build.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".wav" && !set->count(entry.path().stem().string()))
                fs::remove(entry.path(), ec);
        for (auto& [name, s] : *set)
            WriteWav(dir / (name + ".wav"), s, rate);
    }
    // Catches folder and write failures, after which the output may be incomplete.
    if (g_errors) return 1;
    std::printf("mirafen_synth: %zu effects, %zu musics, %.0f KB\n", effects.size(), musics.size(),
                bytes / 1024);
    return 0;
}
