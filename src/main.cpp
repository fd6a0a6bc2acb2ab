#include <iostream>
#include <memory>
#include <string>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/sdl/sdl_backend.h"

namespace quarlton {
// What the process needs from its system before the game starts
// (main_posix.cpp, main_windows.cpp).
void setUpProcess();
}  // namespace quarlton

namespace {

// The fault report: stderr always, and a message box where a window can show one.
int reportFault(quarlton::Backend* backend, const std::string& title, const std::string& text) {
    std::cerr << "quarlton: " << text << '\n';
    if (backend) backend->showFault(title, text);
    return 1;
}

std::string titleOf(const quarlton::Fault& fault) {
    return fault.critical ? "Critical Error" : "Quarlton";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quarlton;
    setUpProcess();
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>();
    } catch (const Fault& fault) {
        return reportFault(nullptr, titleOf(fault), fault.what());
    }

    Game game(*backend);
    game.P.programFolder = SdlBackend::programFolder();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) game.P.commandLine += ' ';
        game.P.commandLine += argv[i];
    }
    try {
        RUNGAME(game);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const Fault& fault) {
        return reportFault(backend.get(), titleOf(fault), fault.what());
    } catch (const std::exception& error) {
        return reportFault(backend.get(), "Quarlton", error.what());
    }
    return 0;
}
