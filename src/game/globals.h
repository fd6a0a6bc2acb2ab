#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fault.h"
#include "platform/platform.h"

namespace quarlton {

// Tile codes: the value of a map cell, which is also the sprite drawn for it.
// clang-format off
enum Tile : int16_t {
    TILE_VOID = 0, TILE_TUNNEL = 1, TILE_EQUIPMENT = 2,
    TILE_SHOVEL = 3, TILE_PICK = 4, TILE_DRILL = 5, TILE_LANTERN = 6, TILE_BUCKET = 7, TILE_TORCH = 8,
    TILE_DYNAMITE = 9, TILE_RUBBLE1 = 10, TILE_RUBBLE2 = 11, TILE_DARK = 12, TILE_SEEN = 13,
    TILE_GRANITE = 14, TILE_CRUST = 15, TILE_SHAFT = 16, TILE_CAGE = 17,
    TILE_SKYSPOT = 18, TILE_STREETEND = 19, TILE_SKY = 20, TILE_SKYLEFT = 21, TILE_SKYRIGHT = 22,
    TILE_WALL = 23, TILE_ROOFLEFT = 24, TILE_ROOF = 25, TILE_ROOFRIGHT = 26, TILE_DOOR = 27,
    TILE_STOREEND = 28, TILE_HOSPITALEND = 29, TILE_BANKEND = 30, TILE_SALOONDOOR = 31,
    TILE_SALOONLEFT = 32, TILE_STREETSPOT = 33, TILE_SKYMIDDLE = 34, TILE_OUTHOUSE = 35,
    TILE_SALOONRIGHT = 36, TILE_BORDER = 37, TILE_CAGEBOTTOM = 38, TILE_CAGETOP = 39,
    TILE_CAGETOPSURFACE = 40, TILE_SPRING = 41, TILE_WATER = 42, TILE_SILVER = 43, TILE_GOLD = 44,
    TILE_PLATINUM = 45, TILE_CAVEIN = 46, TILE_SANDSTONE = 47, TILE_VOLCANIC = 48, TILE_PUMP = 49,
    TILE_CONDOM = 50, TILE_DIAMOND = 51, TILE_RING = 52, TILE_CREDIT = 53,
};
// clang-format on

// The map's geometry: the street the player walks on, the mine's rows and
// the elevator shaft's column.
inline constexpr int kStreetRow = 4;
inline constexpr int kFirstMineRow = 6;
inline constexpr int kLastMineRow = 118;
inline constexpr int kShaftColumn = 40;

// Inventory slots.
// clang-format off
enum Slot : int {
    SLOT_SHOVEL = 1, SLOT_PICK = 2, SLOT_DRILL = 3, SLOT_LANTERN = 4, SLOT_BUCKET = 5,
    SLOT_TORCH = 6, SLOT_DYNAMITE = 7, SLOT_RING = 8, SLOT_CONDOM = 9, SLOT_DIAMOND = 10,
    SLOT_PUMP = 11, SLOT_EQUIPMENT = 12,
};
// clang-format on

// Sound effects.
// clang-format off
enum Sfx : int {
    SFX_BEEP = 0, SFX_DIG = 1, SFX_CAVEIN = 2, SFX_SPRING = 3, SFX_GRANITE = 4, SFX_ORE = 5,
    SFX_TREASURE = 6,
};
// clang-format on

// Command keys of the turn loop, as they stand in K.
// clang-format off
inline constexpr std::string_view CMD_NONE = "*", CMD_LEFT = "4", CMD_RIGHT = "6", CMD_UP = "8",
                                  CMD_DOWN = "2", CMD_ENTER = "E", CMD_DRILL = "D",
                                  CMD_PUMP = "P", CMD_TOP = "T", CMD_BOTTOM = "B",
                                  CMD_QUIET = "Q", CMD_SAVE = "S", CMD_RESTORE = "R",
                                  CMD_HELP = "H", CMD_BLAST = "Y", CMD_EXIT = "X";
// clang-format on

// Money and ounces are single precision, and a sum or product beyond that
// range is the fault "Overflow", never an infinity on the screen or in a
// file. Only a restored game can hold amounts so large that selling or
// digging would go beyond it.
inline float noOverflow(float value) {
    if (!std::isfinite(value)) throw Fault("Overflow");
    return value;
}

// The one shared game state. The game's routines (the upper-case names)
// take no other parameters: their inputs and results pass through these
// variables, under the game's own names; only their small helpers take
// arguments. Numbers are single precision, as the game keeps them.
struct Game {
    explicit Game(Backend& backend);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform P;

    // The player.
    float X = 0, Y = 0, OLDX = 0, OLDY = 0, FACE = 0;
    float HEALTH = 0, PT = 0, AU = 0, AG = 0, BANK = 0;
    float LIGHT = 0, TOOLS = 0, TORCHT = 0, LANTERNT = 0;
    float ELEV = 0, SHAFT = 0, OFFX = 0, OFFY = 0, SOUNDON = 0;
    std::string K;
    std::array<int16_t, 13> INV{};
    MapGrid M;
    // 1 once the wedding is won: the high-score table marks the new entry.
    float winnerMark = 0;

    // Message box.
    std::string MS;
    float MSCOL = 0;
    std::array<std::string, 12> MSGL{};
    std::array<float, 12> MSGC{};

    // MAXPAIR's and MINPAIR's inputs and results, cell cursor, figure
    // strings, the side panel's frame line, the sound effect for PLAYSFX.
    float MXA = 0, MXB = 0, MXR = 0, MNA = 0, MNB = 0, MNR = 0;
    float CC = 0, RR = 0;
    std::string FIGL, FIGR;
    std::string HUDLINE;
    float SFX = 0;

    // DIGCELL's verdict on the cell the player entered: true when it refused
    // him, and MINESTEP then sends him back.
    bool stepBlocked = false;

    // Title.
    float TITLET = 0;
    // High scores.
    std::array<float, 13> HSCORE{};
    std::array<std::string, 13> HNAME{};
    std::array<float, 13> HFLAG{};

    // Shows MS in colour MSCOL: the form every message of the game takes.
    void message(const std::string& text, float colour);
    // Sets SFX and plays it.
    void sound(int effect);
};

// The larger of MXA and MXB to MXR; the smaller of MNA and MNB to MNR.
void MAXPAIR(Game& g);
void MINPAIR(Game& g);

}  // namespace quarlton
