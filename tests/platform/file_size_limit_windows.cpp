#include <gtest/gtest.h>

#include "file_size_limit.h"

namespace quarlton::testing {

struct FileSizeLimit::Previous {};

// No per-process limit on file sizes here: a test that needs one fails
// rather than pass without it (the Windows test runs leave them out).
FileSizeLimit::FileSizeLimit(uint64_t) { ADD_FAILURE() << "Windows has no file size limit to set"; }

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace quarlton::testing
