#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace quarlton::testing {

// A fresh folder under the system's temporary folder, named `prefix` and a
// random number; made here, so nobody else's (as mkdtemp would, on every
// system, though with the usual permission bits rather than 0700).
inline std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// Removes a folder and all in it, whatever it holds: read-only files, and
// folders beyond 260 characters, which the standard library does not list
// on Windows (temporary_folder_windows.cpp).
void removeFolder(const std::filesystem::path& folder);

}  // namespace quarlton::testing
