#include <cmath>
#include <string>

#include "game/buildings/buildings.h"
#include "game/buildings/title_box.h"
#include "game/data.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/music.h"
#include "platform/random_time.h"

namespace quarlton {

namespace {

constexpr float kBurstSteps = 100, kTrail = 30, kDrawnPoints = 70;
// Queue the next phrase only when this little music is left, so the tune
// never runs dry while a burst is drawn.
constexpr double kQueueAhead = 3;

// A spiral around (CC, RR), drawn point by point; each point fades 30 steps
// after it appeared.
void fireworkBurst(Game& g) {
    Platform& p = g.P;
    for (g.V281C = 1; g.V281C <= kBurstSteps; g.V281C += 1) {
        if (g.V281C > kTrail) {
            const float m = g.V281C - kTrail;
            g.V2A18 = std::cos(m) * m + g.CC;
            g.V2A1C = std::sin(m) * m + g.RR;
            drawPixel(p.canvas, g.V2A18, g.V2A1C, 0);
        }
        if (g.V281C <= kDrawnPoints) {
            const float m = g.V281C;
            g.V27E6 = std::cos(m) * m + g.CC;
            g.V2830 = std::sin(m) * m + g.RR;
            drawPixel(p.canvas, g.V27E6, g.V2830, static_cast<int>(std::floor(QRND(p) * 15)));
        }
        IDLE(p);
    }
}

}  // namespace

void WINGAME(Game& g) {
    Platform& p = g.P;
    SCENEBEGIN(p);
    p.text.setColour(14);
    float row = 11;
    for (const std::string& line : titleBoxLines(" You have won the game! ")) {
        LOCATES(p, row++, 28);
        p.text.print(line, true);
    }
    LOCATES(p, 20, 25);
    p.text.print("And Later.. In Your Nuptial Bed...", true);

    PLAYMUSIC(p, "MBL16T155");
    for (g.V2A20 = 1; g.V2A20 <= static_cast<float>(kWeddingTune.size()); g.V2A20 += 1) {
        g.V2A14 = std::string(kWeddingTune[static_cast<size_t>(g.V2A20) - 1]);
        PLAYMUSIC(p, g.V2A14);
        while (MUSICQUEUED(p) > kQueueAhead) IDLE(p);
        g.CC = static_cast<float>(std::floor(QRND(p) * 640));
        g.RR = static_cast<float>(std::floor(QRND(p) * 480));
        // A key ends the page; it is not passed on, and the tune plays on.
        g.V2824 = KEYIN(p);
        if (!g.V2824.empty()) return;
        fireworkBurst(g);
    }
}

}  // namespace quarlton
