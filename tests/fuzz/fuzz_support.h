#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace quarlton::fuzz {

// A folder of the fuzz run's own, in memory where the system has one, made
// once and removed when the run ends. Its path ends in a slash, as the data
// folder's does.
struct ScratchFolder {
    ScratchFolder() {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "quarlton-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

inline const std::string& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

inline void writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(scratchFolder() + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Leaves the scratch folder empty again.
inline void clearScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratchFolder(), ignored))
        fs::remove_all(entry.path(), ignored);
}

// The text an environment variable would hold: up to the first NUL byte.
inline std::string variableText(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    return text.substr(0, text.find('\0'));
}

}  // namespace quarlton::fuzz
