#include <iostream>
#include <string>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/sdl_backend.h"

int main(int argc, char** argv) {
    using namespace quarlton;
    SdlBackend backend;
    Game game(backend);
    game.P.programPath = argc > 0 ? argv[0] : "";
    for (int i = 1; i < argc; ++i) {
        if (i > 1) game.P.commandLine += ' ';
        game.P.commandLine += argv[i];
    }
    try {
        RUNGAME(game);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const Fault& fault) {
        std::string title = fault.critical ? "Critical Error" : "Quarlton";
        std::cerr << "quarlton: " << fault.what() << '\n';
        backend.showFault(title, fault.what());
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "quarlton: " << error.what() << '\n';
        backend.showFault("Quarlton", error.what());
        return 1;
    }
    return 0;
}
