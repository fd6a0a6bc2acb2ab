#pragma once

#include <stdexcept>
#include <string>

namespace quarlton {

// A fault of the program: shown by the fault report, then the program ends.
// Critical faults (a missing system service) end it before the game starts.
struct Fault : std::runtime_error {
    explicit Fault(const std::string& what, bool isCritical = false)
        : std::runtime_error(what), critical(isCritical) {}
    bool critical;
};

// A file that cannot be read or written. The text says what happened
// ("File not found", "Permission denied", ...); the caller names the file
// the way the player knows it.
struct FileFault : Fault {
    FileFault(const std::string& what, bool isMissing) : Fault(what), missing(isMissing) {}
    bool missing;  // there is no regular file of that name: nothing, a folder, a pipe, a device
};

// A file held by a lease, which keeps others from opening it until its
// holder lets go. Opening it has asked the holder to; the same call works
// again once it has.
struct FileLeased : FileFault {
    explicit FileLeased(const std::string& what) : FileFault(what, false) {}
};

// Thrown to end the program at once: the script ran out, the window was closed
// or the last end-of-game page was left. Unwinds to main, which exits cleanly.
struct ProgramEnd {
    int status = 0;
};

}  // namespace quarlton
