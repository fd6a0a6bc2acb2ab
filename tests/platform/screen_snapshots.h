#pragma once

#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/image.h"
#include "platform/platform.h"

namespace quarlton {

// Keeps a copy of the screen each time a key is read, so a test can see
// what a waiting routine shows while it waits.
class SnapshotBackend : public HeadlessBackend {
public:
    std::string readKey() override {
        if (platform) shots.push_back(platform->canvas.screen());
        return HeadlessBackend::readKey();
    }
    const Platform* platform = nullptr;
    std::vector<Image> shots;
};

// Pixels of `colour` in one text cell of the picture.
inline int cellPixels(const Image& img, int row, int column, int colour) {
    int n = 0;
    for (int y = (row - 1) * 16; y < row * 16; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x) n += img.at(x, y) == colour;
    return n;
}

}  // namespace quarlton
