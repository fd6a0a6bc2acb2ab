#include <csignal>

namespace quarlton {

// A file written past the system's size limit then fails like any other
// write (the game says so and goes on) instead of ending the program.
void setUpProcess() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace quarlton
