#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quarlton::testing {

// A data folder of the test's own with copies of the sprite library and the
// shipped score file, so a game that reaches its end can show and rewrite
// the table without touching the build's copies.
class GameFolder {
public:
    GameFolder() {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "quarlton_game_" + std::to_string(::getpid());
        if (info != nullptr)
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / name;
        fs::create_directories(dir_);
        for (const fs::path from : {QUARLTON_SPRITE_LIBRARY, QUARLTON_SCORE_FILE})
            fs::copy_file(from, dir_ / from.filename(), fs::copy_options::overwrite_existing);
    }
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // The folder as the data folder is kept: with a closing slash.
    std::string path() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
};

}  // namespace quarlton::testing
