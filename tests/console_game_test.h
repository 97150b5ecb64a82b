#pragma once
// The fixture of the end-to-end tests: a fresh engine with the real scenes, a
// data folder of its own in the temporary folder, a seeded generator, and the
// headless console that drives the game as a player would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/console.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "records/menu_params.h"
#include "refusal_check.h"
#include "scenes/scenes.h"

namespace bb {

class ConsoleGameTest : public ::testing::Test {
protected:
    ConsoleGameTest(uint64_t seed, std::string folderPrefix) : seed_(seed), folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override {
        eng::Engine& engine = eng::Engine::get();
        engine.reset();
        std::string pattern = (std::filesystem::temp_directory_path() / (folderPrefix_ + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine.setDataFolder(std::make_unique<eng::DataFolder>(dir_));
        engine.seedRandom(seed_);
        registerScenes();
        refusalsAtStart_ = eng::refusalCount();
    }
    void TearDown() override {
        expectNoRefusalsSince(refusalsAtStart_);
        eng::Engine::get().reset();
        menuParams() = MenuParams{};
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The answer of one command, which must not be an error.
    eng::Json run(const std::string& line) {
        const std::string answer = console_.execute(line);
        EXPECT_NE(answer.rfind("error: ", 0), 0u) << line << " -> " << answer;
        return answer.rfind("error: ", 0) == 0 ? eng::Json() : eng::Json::parse(answer);
    }
    // The answer of a command that is meant to be refused.
    std::string error(const std::string& line) { return console_.execute(line); }
    eng::Json get(const std::string& path) { return run("get " + path); }
    // The object's label, empty when it has none.
    std::string label(const std::string& path) {
        const eng::Json j = get(path);
        return j.contains("label") ? j["label"].get<std::string>() : std::string();
    }
    // The one path of an object with this name.
    std::string pathOf(const std::string& name) {
        const eng::Json paths = run("find " + name);
        EXPECT_EQ(paths.size(), 1u) << name;
        return paths.empty() ? std::string() : paths[0].get<std::string>();
    }
    // The path of the item in a slot (Pc or Monitor), empty when the slot is.
    std::string itemPath(const std::string& slot) {
        const eng::Json children = get(slot)["children"];
        return children.empty() ? std::string() : slot + "/" + children[0].get<std::string>();
    }

    std::filesystem::path dir_;
    Console console_{eng::Engine::get()};

private:
    uint64_t refusalsAtStart_ = 0;
    uint64_t seed_;
    std::string folderPrefix_;
};

}  // namespace bb
