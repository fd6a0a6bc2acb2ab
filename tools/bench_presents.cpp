// Replays keys on the headless backend and prints how many pixels the
// presents of one repeated action hand to the screen on average: the area of
// each present's changed rectangles, which is all the window uploads.
//
// Usage: bench_presents <data folder> <time> <setup keys> <action keys> <count>
//
// Keys are typed one a request; "~" is a request with no key, which lets the
// waiting game present what it drew. The setup is followed by one such pass
// so its drawing is shown before the counting starts; then the action is
// typed `count` times and every present during it is counted.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"

namespace {

using namespace quarlton;

class KeyFeed : public HeadlessBackend {
public:
    KeyFeed(std::string keys, size_t countFrom) : keys_(std::move(keys)), countFrom_(countFrom) {}

    std::string readKey() override {
        if (next_ >= keys_.size()) throw ProgramEnd{};
        const char key = keys_[next_++];
        return key == '~' ? "" : std::string(1, key);
    }
    void present(const Image& picture, const ChangedArea& changed) override {
        HeadlessBackend::present(picture, changed);
        if (next_ <= countFrom_) return;
        ++counted;
        pixels += changed.pixelCount();
    }

    long counted = 0;
    long long pixels = 0;

private:
    std::string keys_;
    size_t countFrom_;
    size_t next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <data folder> <time> <setup> <action> <count>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1], time = argv[2], setup = std::string(argv[3]) + "~";
    const std::string action = argv[4];
    const int count = std::atoi(argv[5]);
    std::string keys = setup;
    for (int i = 0; i < count; ++i) keys += action;

    KeyFeed feed(keys, setup.size());
    Game g(feed);
    g.P.programFolder = (std::filesystem::path(folder) / "").string();
    g.P.env = [&](const std::string& name) {
        return name == "QUARLTON_TIME" ? time : std::string();
    };
    try {
        RUNGAME(g);
    } catch (const ProgramEnd&) {
    } catch (const Fault& fault) {
        std::fprintf(stderr, "fault: %s\n", fault.what());
        return 1;
    }
    if (feed.counted == 0) {
        std::fprintf(stderr, "no present during the action\n");
        return 1;
    }
    std::printf("%lld %ld\n", feed.pixels / feed.counted, feed.counted);
    return 0;
}
