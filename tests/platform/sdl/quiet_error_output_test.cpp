#include "platform/sdl/quiet_error_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quarlton {
namespace {

// What the libraries print while SDL probes them goes nowhere; what is
// printed before and after, the game's fault report among it, still shows.
TEST(QuietErrorOutput, KeepsOnlyWhatIsPrintedWhileItLives) {
    ::testing::internal::CaptureStderr();
    std::fputs("before\n", stderr);
    {
        const QuietErrorOutput quiet;
        std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
        std::fprintf(stderr, "error: %s\n", "XDG_RUNTIME_DIR is invalid");
    }
    std::fputs("quarlton: the report\n", stderr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "before\nquarlton: the report\n");
}

}  // namespace
}  // namespace quarlton
