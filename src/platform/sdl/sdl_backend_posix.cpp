#include <pthread.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <csignal>

#include "platform/sdl/sdl_backend.h"

namespace quarlton {

std::tm localTimeOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

namespace {

pid_t faultBoxParent = 0;

// Runs in a child forked from here on. SDL shows its message box from a child
// process (on X11 a fork of the program, on Wayland a dialog program it
// starts), and a signal sent to the program alone would leave the box on
// screen after the program has gone.
void endWithParent() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != faultBoxParent) _exit(1);
}

// SDL leaves alone a signal the program was started with ignored; so does
// this, without giving it its default action for a moment.
void endOnSignal(int signal) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
        std::signal(signal, SIG_DFL);
}

}  // namespace

void letSignalsEndTheFaultBox() {
    endOnSignal(SIGINT);
    endOnSignal(SIGTERM);
    if (faultBoxParent != 0) return;
    faultBoxParent = getpid();
    pthread_atfork(nullptr, nullptr, endWithParent);
}

}  // namespace quarlton
