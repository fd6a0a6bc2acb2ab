#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text_screen.h"

namespace quarlton {

// The map as the game keeps it: tile codes indexed (column 0-40, row 0-120).
struct MapGrid {
    static constexpr int kColumns = 41;
    static constexpr int kRows = 121;
    std::array<int16_t, kColumns * kRows> cells{};

    // Out-of-range indices are a fault ("Subscript out of range").
    int16_t& operator()(double column, double row);
    int16_t operator()(double column, double row) const;
};

// The platform layer's state: the screen, the layout values, the sprite
// table, the input sources, the controller, the pad menu and the random
// generator. The game reads the layout values; the platform reads the
// game's map, view offsets and sound switch through the pointers below.
struct Platform {
    explicit Platform(Backend& b) : backend(b), text(canvas) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Backend& backend;
    Canvas canvas;
    TextScreen text;

    // Reads an environment variable ("" when unset); tests replace it.
    std::function<std::string(const std::string&)> env = defaultEnv;
    static std::string defaultEnv(const std::string& name);
    std::string commandLine;  // the arguments after the program's path, joined by blanks
    // The folder the program lies in, as the system tells it (not argv[0],
    // which may be a bare name found through PATH or a link), ending in the
    // system's separator; "" when unknown.
    std::string programFolder;

    // The game's state that the platform reads (bound by the game).
    const MapGrid* M = nullptr;
    const float* OFFX = nullptr;
    const float* OFFY = nullptr;
    const float* SOUNDON = nullptr;

    // Layout and views.
    int16_t WIDE = 0, VC = 0, VR = 0, FX0 = 0, FY0 = 0, HUDC = 0, HX = 0, HW = 0, HBOT = 0;
    int16_t IXP = 0, IXC = 0, SXP = 0, SYP = 0, SXC = 0, SYR = 0;
    int16_t VIEWKIND = 0;

    // Data folder and sprites.
    std::string DATADIR;
    std::array<std::optional<Image>, 64> SPRIMG;
    int16_t SPRCOUNT = 0;

    // Input sources and the script.
    std::string SCRIPT;
    int32_t SCRIPTP = 1;  // 32 bits, so a replay may be longer than 32767 keys
    int16_t SCRIPTPAD = 0;
    int16_t SKIPN = 0;
    bool limiterStarted = false;
    double limiterMark = 0;  // ms on the monotonic clock

    // Controller polling.
    int16_t PADIDX = -1;
    uint32_t HELD = 0, PEND = 0;
    int16_t RPTB = 0;
    double RPTAT = 0, SCANAT = 0, LASTT = 0;

    // Pad menu and its mark.
    int16_t PADMN = 0, PADMSEL = 0;
    std::array<std::string, 11> PADMK{};
    std::array<int16_t, 11> PADMR{}, PADMC{};
    int16_t markShown = 0, markRow = 0, markColumn = 0;

    // Random numbers and the time override.
    int32_t QSEED = 0;
    int16_t USED = 0;
    double T0 = 0;

    // The music voice: settings kept from one music string to the next
    // (tempo, default length, octave, sounding fraction of a note, background).
    int16_t MUSICT = 120, MUSICL = 4, MUSICO = 2, MUSICBG = 0;
    double MUSICART = 7.0 / 8.0;
};

}  // namespace quarlton
