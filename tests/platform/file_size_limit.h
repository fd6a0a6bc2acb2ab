#pragma once

#include <cstdint>
#include <memory>

namespace quarlton::testing {

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails with "File too large", for root too, which ignores the
// permission bits that would otherwise make a write fail. POSIX systems
// only (file_size_limit_posix.cpp); Windows has no such limit, and the
// tests that need it are not run there.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

}  // namespace quarlton::testing
