#pragma once

namespace quarlton {

// While it lives, what is written to the standard error stream goes nowhere.
// SDL's display and sound libraries complain there while SDL probes them
// (no Wayland session, no sound card); SDL keeps the reason that matters for
// SDL_GetError, and the game's own report follows once this is gone.
// (quiet_error_output_posix.cpp, quiet_error_output_windows.cpp)
class QuietErrorOutput {
public:
    QuietErrorOutput();
    ~QuietErrorOutput();
    QuietErrorOutput(const QuietErrorOutput&) = delete;
    QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

private:
    int saved_ = -1;  // the stream as it was, while it is quieted
};

}  // namespace quarlton
