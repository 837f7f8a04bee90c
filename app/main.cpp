/*
 * Turns the command line into launch options and hands them to the Runner, whose result becomes
 * the process exit code. Parsing fills most options directly, while the screen size and seed go
 * through locals, because one needs checking and the other must stay unset when not given. The
 * values are then checked in turn, and the first bad one prints a line to stderr and returns 2
 * before a Runner exists.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>

#include "app/Runner.h"

int main(int argc, char** argv) {
    CLI::App cli{"Mirafen: a monster-taming game played in portrait with one finger"};
    engine::LaunchOptions o;
    std::string screen;
    uint32_t seed = 0;
    cli.add_flag("--headless", o.headless, "No window: frames run back to back on a fixed 1/60 s step");
    cli.add_flag("--realtime", o.realtime, "Pace frames to the wall clock (headless too)");
    auto* frames = cli.add_option("--frames", o.frames, "Stop after N game frames");
    auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after S seconds of the fixed step");
    frames->excludes(seconds);
    cli.add_option("--data-dir", o.dataDir, "Folder of saved data and SDK logs");
    cli.add_option("--screen", screen, "Screen size WxH in pixels");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the engine's random generator");
    cli.add_option("--input", o.inputFile, "A timed script of touches (JSON Lines)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as PNG (with --frames or --seconds)");
    cli.add_option("--content", o.contentDir, "A folder whose resources override the shipped ones")
        ->check(CLI::ExistingDirectory);
    auto* scene = cli.add_option("--scene", o.scene, "Scene to load first")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    // A run that can never end, or content that is not there, is refused before anything starts.
    if (frames->count() > 0 && o.frames < 0) {
        std::fprintf(stderr, "--frames must be a number of frames, 0 or more (got %lld)\n",
                     static_cast<long long>(o.frames));
        return 2;
    }
    // An infinite or NaN limit would never satisfy the Runner's stop test, so the run would have
    // no end.
    if (seconds->count() > 0 && !(std::isfinite(o.seconds) && o.seconds >= 0)) {
        std::fprintf(stderr, "--seconds must be a number of seconds, 0 or more (got %g)\n", o.seconds);
        return 2;
    }
    if (!o.contentDir.empty()) {
        std::error_code ec;
        std::filesystem::path dir = o.contentDir;
        if (!std::filesystem::is_directory(dir / "Resources", ec) &&
            !std::filesystem::is_directory(dir / "Scenes", ec)) {
            std::fprintf(stderr, "--content %s holds neither a Resources nor a Scenes folder\n",
                         o.contentDir.c_str());
            return 2;
        }
    }
    // The Runner exits with 2 when a scene named on the command line is missing, but only warns
    // when the default one is.
    o.sceneNamed = scene->count() > 0;

    if (!screen.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        // Exactly two conversions must succeed: 1080x2340 gives 2, 1080 gives 1, and 1080x2340p
        // also fills tail and gives 3, so it is refused.
        if (std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 ||
            h > 16384) {
            std::fprintf(stderr, "--screen must be WxH, for example 1080x2340\n");
            return 2;
        }
        o.screenWidth = w;
        o.screenHeight = h;
    }
    // Without the option the Runner draws a seed from std::random_device, so --seed 0 is not the
    // same as no seed.
    if (seedOpt->count() > 0) o.seed = seed;
    if (!o.screenshot.empty() && o.frames < 0 && o.seconds < 0) {
        std::fprintf(stderr, "--screenshot needs --frames or --seconds\n");
        return 2;
    }
    return mirafen_app::Runner(std::move(o)).Run();
}
