#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/globals.h"
#include "game/mine/mine.h"
#include "game/turn_loop.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"

namespace quarlton {

// One step of the game's generator, replayed independently of the game.
inline int32_t nextSeed(int32_t seed) {
    return static_cast<int32_t>((static_cast<uint64_t>(seed) * 16598013u + 12820163u) & 0xFFFFFF);
}

inline int32_t seedAfter(int32_t seed, int draws) {
    for (int i = 0; i < draws; ++i) seed = nextSeed(seed);
    return seed;
}

// The draw floor(n x QRND) that comes after `seed`.
inline int drawAfter(int32_t seed, int n) {
    return static_cast<int>(std::floor(n * (nextSeed(seed) / 16777216.0)));
}

// One wanted draw: floor(n x QRND) = value.
struct WantedDraw {
    int n;
    int value;
};

// The first seed from which the next draws give the wanted values in turn.
inline int32_t seedGiving(std::initializer_list<WantedDraw> draws) {
    for (int32_t seed = 0; seed <= 0xFFFFFF; ++seed) {
        int32_t s = seed;
        bool fits = true;
        for (const WantedDraw& d : draws) {
            if (drawAfter(s, d.n) != d.value) {
                fits = false;
                break;
            }
            s = nextSeed(s);
        }
        if (fits) return seed;
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 0;
}

// A game at its starting values with the map built, in the given layout,
// with a fixed time of day so that every decided cell can be repeated.
class MineFixture : public ::testing::Test {
protected:
    void startGame(int16_t wide = -1, std::string time = "12:00:30") {
        g.P.env = [time](const std::string& name) {
            return name == "QUARLTON_TIME" ? time : std::string();
        };
        GFXINIT(g.P, wide);
        setStartingValues(g);
        READSURFACE(g);
        MAKEMINE(g);
    }

    // Puts the player on (column, row), as if he had stepped there from (column, row).
    void standAt(float column, float row) {
        g.X = g.OLDX = column;
        g.Y = g.OLDY = row;
    }

    // The message box as one text, each line followed by ";".
    std::string messageBox() const {
        std::string text;
        for (int slot = 1; slot <= 10; ++slot)
            if (!g.MSGL[slot].empty()) text += g.MSGL[slot] + ";";
        return text;
    }

    HeadlessBackend backend;
    Game g{backend};
};

}  // namespace quarlton
