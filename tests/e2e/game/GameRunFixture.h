#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "loomkit/core/ADataManager.h"
#include "tests/support/WorldFixture.h"

namespace e2e_game {

// The headless game on a private data folder: seed the store, release it, play an input script, reopen it.
class GameRunFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        dataDir_ = tempDir() / "data";
        std::filesystem::create_directories(dataDir_);
        engine::Application::SetDataPath(dataDir_.string());
    }
    void TearDown() override {
        engine::Application::ResetSettings();
        WorldFixture::TearDown();
    }

    // Closes this process' store so the game can open it, and opens it again afterwards.
    void Release() {
        Mirafen::Loomkit::ADataManager::ForceSave();
        world_.reset();
    }
    void Reopen() {
        RecreateWorld();
        engine::Application::SetDataPath(dataDir_.string());
    }

    // Runs the game headless (seed 1) on the data folder with an input script; the log comes back in `log`.
    int Play(const std::vector<std::string>& script, double seconds, std::string& log) {
        std::filesystem::path scriptFile = tempDir() / "script.jsonl", logFile = tempDir() / "game.log";
        std::ofstream out(scriptFile);
        for (const std::string& line : script)
            out << line << "\n";
        out.close();
        std::string command = std::string("timeout 120 ") + MIRAFEN_EXE + " --headless --seed 1 --seconds " +
                              std::to_string(seconds) + " --data-dir " + dataDir_.string() + " --input " +
                              scriptFile.string() + " > " + logFile.string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static int Count(const std::string& text, const std::string& fragment) {
        int n = 0;
        for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
            ++n;
        return n;
    }

    std::filesystem::path dataDir_;
};

}  // namespace e2e_game
