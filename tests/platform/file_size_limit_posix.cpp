#include <sys/resource.h>

#include <csignal>

#include "file_size_limit.h"

namespace quarlton::testing {

struct FileSizeLimit::Previous {
    rlimit limit{};
    void (*handler)(int) = nullptr;
};

FileSizeLimit::FileSizeLimit(uint64_t bytes) : previous_(std::make_unique<Previous>()) {
    previous_->handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_->limit);
    rlimit limit = previous_->limit;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_->limit);
    std::signal(SIGXFSZ, previous_->handler);
}

}  // namespace quarlton::testing
