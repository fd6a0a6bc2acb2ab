#pragma once

#include <string>

#include "platform/game_file_io.h"
#include "platform/platform.h"

namespace quarlton {

inline constexpr char kScoreFileName[] = "QUARLTON.SCR";
inline constexpr char kSaveFileName[] = "QUARLTON.SAV";

// One of the game's files in the data folder, found when it is made and
// from then on held (see GameFile): its reads, writes and lock all go to
// the file its name led to then. Faults name the file the way the player
// knows it. A file held by a lease is waited for while the window stays
// alive, until the holder lets go.
class DataFile {
public:
    DataFile(Platform& p, std::string name);

    // The whole file; a file that cannot be read is a FileFault naming it.
    std::string read();
    // Replaces the file whole (see GameFile::replace), so a failed write
    // leaves the old file as it was. A failure is a fault naming the file.
    void write(const std::string& bytes);
    // The right to update the file while other games wait (see UpdateLock),
    // waited for a few seconds; a game that holds it longer is a fault
    // naming the file, as a failed write is.
    UpdateLock lock();
    // The same without waiting for another game: Busy while one holds it.
    UpdateLock tryLock();

private:
    UpdateLock lockWithin(double seconds);
    template <typename Step>
    auto waitingOutLeases(Step step);
    [[noreturn]] void failToWrite(const Fault& fault) const;

    Platform& p_;
    std::string name_;
    GameFile file_;
    double leaseGoneMs_ = 0;  // when the file was tried again after the last lease
};

}  // namespace quarlton
