#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "key_feed.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace quarlton::testing {

// A key feed that lets the test look at the game each time a key is asked for.
class WatchedFeed : public KeyFeed {
public:
    std::string readKey() override {
        if (onRead) onRead();
        return KeyFeed::readKey();
    }
    std::function<void()> onRead;
};

// A game at its starting values on the street, in the wide layout, with an
// empty map and no sprites loaded.
class TownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g.P.env = [](const std::string&) { return std::string(); };
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        MAKEFIGURES(g);
        setStartingValues(g);
    }

    void keys(std::initializer_list<std::string> list) {
        for (const std::string& key : list) backend.pushKey(key);
    }

    // The message box as one text, each line followed by ";".
    std::string messageBox() const {
        std::string text;
        for (int slot = 1; slot <= 10; ++slot)
            if (!g.MSGL[slot].empty()) text += g.MSGL[slot] + ";";
        return text;
    }

    // Whether the newest message lines are `lines` ("a;b;"), all in `colour`.
    ::testing::AssertionResult lastMessage(const std::string& lines, float colour) const {
        const std::string box = messageBox();
        if (box.size() < lines.size() ||
            box.compare(box.size() - lines.size(), lines.size(), lines) != 0)
            return ::testing::AssertionFailure() << "box ends \"" << box << "\"";
        int count = 0;
        for (char ch : lines) count += ch == ';';
        for (int slot = 10; slot > 10 - count; --slot)
            if (g.MSGC[slot] != colour)
                return ::testing::AssertionFailure()
                       << "slot " << slot << " colour " << g.MSGC[slot];
        return ::testing::AssertionSuccess();
    }

    WatchedFeed backend;
    Game g{backend};
};

}  // namespace quarlton::testing
