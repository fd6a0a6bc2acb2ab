#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "../temporary_folder.h"
#include "run_game.h"
#include "score_tables.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

// A lease on a game file, as a file server (Samba, an NFS server) holds one
// for a client that has the file open: an open that conflicts with it is
// refused until the holder lets go, which the system asks it to do. This
// holder lets go a moment after it is asked, as a server does once its
// client has answered.
class Lease {
public:
    Lease(const fs::path& file, int type)
        : fd_(::open(file.c_str(), type == F_WRLCK ? O_RDWR : O_RDONLY)),
          taken_(fd_ >= 0 && ::fcntl(fd_, F_SETLEASE, type) == 0),
          holder_([this, type] {
              // The target the system names once a break has begun.
              while (taken_ && !done_ && ::fcntl(fd_, F_GETLEASE) == type)
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              if (!taken_ || done_) return;
              broken_ = true;
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              ::fcntl(fd_, F_SETLEASE, F_UNLCK);
          }) {}
    ~Lease() {
        done_ = true;
        holder_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    bool taken() const { return taken_; }
    // Whether a game's open asked for it.
    bool broken() const { return broken_; }

private:
    int fd_;
    bool taken_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> broken_ = false;
    std::thread holder_;
};

struct LeaseCase {
    const char* label;
    const char* file;
    int type;
    const char* script;
    bool hardLinked;  // written where it stands
};

class EndToEndLease : public ::testing::TestWithParam<LeaseCase> {
protected:
    // The system tells a holder by a signal, which would end the test.
    void SetUp() override { std::signal(SIGIO, SIG_IGN); }
    void TearDown() override { std::signal(SIGIO, SIG_DFL); }
};

// The game's open asks the holder to let go, and the game waits until it
// has: the file is read and written as if there had been no lease.
TEST_P(EndToEndLease, GameWaitsUntilTheHolderLetsGo) {
    const LeaseCase& c = GetParam();
    {
        const fs::path probe = testing::makeTemporaryFolder("quarlton-lease-");
        std::ofstream(probe / "file") << "x";
        const bool leases = Lease(probe / "file", c.type).taken();
        fs::remove_all(probe);
        if (!leases) GTEST_SKIP() << "no leases on files here (fs.leases-enable, the file system)";
    }
    const std::string old = c.file == std::string("QUARLTON.SCR") ? lowTable() : "an old save\r\n";
    GameRunOptions options;
    options.script = c.script;
    options.time = "09:00:00";
    options.files = {{c.file, old}};
    std::optional<Lease> lease;
    options.prepare = [&](const fs::path& folder) {
        if (c.hardLinked) fs::create_hard_link(folder / c.file, folder / "second-name");
        lease.emplace(folder / c.file, c.type);
    };
    const GameRun run(options);
    ASSERT_TRUE(lease && lease->taken()) << "no lease could be taken here";
    EXPECT_TRUE(lease->broken()) << "the game never met the lease";
    lease.reset();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    const std::string written = readFileBytes(run.file(c.file));
    if (c.file == std::string("QUARLTON.SCR")) {
        const std::string entry = " 1500 ,\"Pat\", 0 \r\n";
        EXPECT_EQ(written.substr(0, entry.size()), entry) << written;
    } else {
        EXPECT_NE(written, old);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EndToEndLease,
    ::testing::Values(
        // The lock's open for writing breaks a read lease.
        LeaseCase{"ReadLeaseOnTheTable", "QUARLTON.SCR", F_RDLCK, "  XPat{CR}  ", false},
        // So does the open of a save file rewritten where it stands.
        LeaseCase{"ReadLeaseOnASaveWrittenInPlace", "QUARLTON.SAV", F_RDLCK, "  S", true},
        // Reading the table breaks a write lease.
        LeaseCase{"WriteLeaseOnTheTable", "QUARLTON.SCR", F_WRLCK, "  XPat{CR}  ", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quarlton::e2e
