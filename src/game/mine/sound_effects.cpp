#include <cmath>
#include <vector>

#include "game/mine/mine.h"
#include "platform/sound.h"

namespace quarlton {

namespace {

struct Tone {
    double hz;
    double ticks;
};

std::vector<Tone> digTones() {
    std::vector<Tone> tones;
    for (int repeat = 0; repeat < 3; ++repeat)
        for (double hz : {37.0, 39.0, 4000.0, 41.0, 37.0}) tones.push_back({hz, 0.1});
    return tones;
}

// A falling and a rising tone closing in on each other.
std::vector<Tone> caveInTones() {
    std::vector<Tone> tones;
    for (int i = 38; i <= 42; ++i) {
        tones.push_back({static_cast<double>(i), 1});
        tones.push_back({static_cast<double>(84 - i), 1});
    }
    return tones;
}

std::vector<Tone> springTones() {
    std::vector<Tone> tones;
    for (int i = 40; i <= 50; ++i) {
        tones.push_back({static_cast<double>(i + 140), 0.5});
        tones.push_back({static_cast<double>(1080 - i), 0.5});
    }
    return tones;
}

std::vector<Tone> tonesOf(int effect) {
    switch (effect) {
        case SFX_DIG:
            return digTones();
        case SFX_CAVEIN:
            return caveInTones();
        case SFX_SPRING:
            return springTones();
        case SFX_GRANITE:
            return {{200, 0.5}, {5000, 0.5}, {180, 0.5}, {5000, 0.5}};
        case SFX_ORE:
            return {{50, 0.5}, {5000, 0.5}, {40, 0.5}, {5000, 0.5}};
        case SFX_TREASURE:
            return {{3000, 2}};
        default:
            return {};
    }
}

}  // namespace

void PLAYSFX(Game& g) {
    if (g.SOUNDON <= 0) return;
    // Only the whole numbers of the table name an effect.
    if (g.SFX != std::floor(g.SFX) || g.SFX < 0 || g.SFX > 6) return;
    const int effect = static_cast<int>(g.SFX);
    if (effect == SFX_BEEP) {
        SOUNDBEEP(g.P);
        return;
    }
    for (const Tone& tone : tonesOf(effect)) SOUNDTONE(g.P, tone.hz, tone.ticks);
}

}  // namespace quarlton
