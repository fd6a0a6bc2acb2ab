#include <cmath>
#include <string>

#include "game/buildings/buildings.h"
#include "game/data.h"
#include "platform/layout.h"
#include "platform/random_time.h"

namespace quarlton {

void TELLRUMOR(Game& g) {
    const bool atTheBar = g.K == "B";
    if (!atTheBar && g.K != "S") return;
    g.V2A24 = atTheBar ? static_cast<float>(kBarRumours.size())
                       : static_cast<float>(kNightRumours.size());
    g.P.text.setColour(13);
    g.V2A28 = static_cast<float>(std::floor(QRND(g.P) * g.V2A24) + 1);
    for (g.V281C = 1; g.V281C <= g.V2A28; g.V281C += 1) {
        const auto entry = static_cast<size_t>(g.V281C) - 1;
        g.V2A30 = std::string(atTheBar ? kBarRumours[entry] : kNightRumours[entry]);
    }
    // Blank the stretch first: the longest rumour ends inside it.
    LOCATEI(g.P, 28, 5);
    g.P.text.print(std::string(61, ' '));
    LOCATEI(g.P, 28, 4);
    g.P.text.print("Rumor:");
    g.P.text.print(g.V2A30);
}

}  // namespace quarlton
