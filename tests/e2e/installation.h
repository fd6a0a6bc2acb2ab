#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "../temporary_folder.h"
#include "run_game.h"
#include "score_tables.h"

namespace quarlton::e2e {

// One installation of the game, played from by several players at once: a
// copy of the program with its library and a table of low scores (or the
// table of another installation, under a second name).
class Installation {
public:
    explicit Installation(const Installation* sharingTableOf = nullptr)
        : folder_(testing::makeTemporaryFolder("quarlton-shared-")) {
        const std::filesystem::path built = QUARLTON_BINARY;
        program_ = folder_ / built.filename();
        std::filesystem::copy_file(built, program_);
        std::filesystem::copy_file(built.parent_path() / "QUARLTON.LBR", folder_ / "QUARLTON.LBR");
        if (sharingTableOf)
            std::filesystem::create_hard_link(sharingTableOf->tablePath(), tablePath());
        else
            std::ofstream(tablePath(), std::ios::binary) << lowTable();
    }
    ~Installation() {
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // A player's game: the balance of $1,500 enters the table as `name`,
    // `wait` requests after the name was typed.
    GameRunOptions game(const std::string& name, int wait) const {
        GameRunOptions options;
        options.program = program_;
        options.copyProgram = false;
        options.script = "  X" + name + "{WAIT " + std::to_string(wait) + "}{CR}  ";
        options.time = "09:00:00";
        return options;
    }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path tablePath() const { return folder_ / "QUARLTON.SCR"; }
    std::string table() const { return readFileBytes(tablePath()); }

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

}  // namespace quarlton::e2e
