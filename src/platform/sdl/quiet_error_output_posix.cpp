#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/quiet_error_output.h"

namespace quarlton {

// Left as it is when any step fails: noise is better than a lost stream.
QuietErrorOutput::QuietErrorOutput() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && dup2(null, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(null);
}

QuietErrorOutput::~QuietErrorOutput() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace quarlton
