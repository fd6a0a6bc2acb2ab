#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/view/view.h"
#include "key_feed.h"
#include "platform/layout.h"
#include "platform/random_time.h"

namespace quarlton::testing {

// Keys for a building visit; `onKey` looks at the game each time the visit
// asks for a key (the page is then fully drawn for that pass).
class VisitFeed : public KeyFeed {
public:
    std::string readKey() override {
        if (onKey && !keys.empty()) onKey();
        return KeyFeed::readKey();
    }
    std::function<void()> onKey;
};

// The interior view open on a wide screen, as the street leaves it.
struct VisitFixture {
    VisitFixture() {
        GFXINIT(g.P, -1);
        g.HEALTH = 100;
        g.BANK = 1500;
        OPENINTERIOR(g);
    }
    template <typename Visit>
    void run(Visit visit, const std::vector<std::string>& keys) {
        for (const std::string& k : keys) backend.pushKey(k);
        runUntilEnd([&] { visit(g); });
    }
    // Text cells as LOCATEI addresses them.
    int screenColumn(int column) const { return column + g.P.IXC; }
    // The generator's state after `draws` draws from `seed`.
    static int32_t seedAfter(int32_t seed, int draws) {
        HeadlessBackend b;
        Platform p(b);
        p.QSEED = seed;
        for (int i = 0; i < draws; ++i) QRND(p);
        return p.QSEED;
    }

    VisitFeed backend;
    Game g{backend};
};

}  // namespace quarlton::testing
