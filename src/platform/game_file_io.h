#pragma once

#include <cstddef>
#include <string>

#include "platform/fault.h"

namespace quarlton {

// A file that cannot be read or written. The text says what happened
// ("File not found", "Permission denied", ...); the caller names the file
// the way the player knows it.
struct FileFault : Fault {
    FileFault(const std::string& what, bool isMissing) : Fault(what), missing(isMissing) {}
    bool missing;  // there is no regular file of that name: nothing, a folder, a pipe, a device
};

// The whole of a regular file. Anything else under the name (a folder, a
// pipe, a device) counts as missing, and nothing here ever waits on it.
std::string readWholeFile(const std::string& path);

// Replaces the file's bytes whole. A name that is a symbolic link writes
// the link's target and keeps the link. The bytes go to a fresh temporary
// file beside the target (keeping its permission bits and owner), which is
// synced and then renamed over it, so the name always holds the whole old
// or the whole new file. Temporary files that a killed write left behind
// are removed first. A file the player may not write is refused; one that
// no new file could stand in for (shared through a hard link or an access
// list, or in a folder the player may not write to) is rewritten in place.
void replaceFile(const std::string& path, const std::string& bytes);

// Whether `name` is one of the temporary names replaceFile uses for `file`.
bool isTemporaryNameOf(const std::string& name, const std::string& file);

}  // namespace quarlton
