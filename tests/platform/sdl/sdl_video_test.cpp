#include "platform/sdl/sdl_video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "sdl_fixture.h"

namespace quarlton {
namespace {

class SdlVideoTest : public testing::SdlBackendTest {
protected:
    const SdlVideo& video() const { return backend->video(); }

    // The pixels of `picture` that the window does not show as it should.
    int wrongPixels(const Image& picture) const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(video().renderer(), &w, &h);
        if (w != picture.w || h != picture.h) {
            ADD_FAILURE() << "the window is " << w << "x" << h;
            return -1;
        }
        std::vector<uint32_t> shown(picture.px.size());
        if (SDL_RenderReadPixels(video().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                 shown.data(), picture.w * 4) != 0) {
            ADD_FAILURE() << "cannot read the window: " << SDL_GetError();
            return -1;
        }
        int wrong = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if ((shown[i] & 0xFFFFFF) != kPalette[picture.px[i]]) ++wrong;
        return wrong;
    }
};

TEST_F(SdlVideoTest, UploadsOnlyTheChangedRectangle) {
    Platform p(*backend);
    GFXINIT(p, -1);
    EXPECT_EQ(video().lastUpload().width(), 960);
    EXPECT_EQ(video().lastUpload().height(), 540);

    // A colour put in outside the changed area stays unseen...
    Image picture = p.canvas.screen();
    picture.set(5, 5, 12);
    // ...while the changed box is shown, and nothing else is converted or uploaded.
    for (int y = 100; y < 124; ++y)
        for (int x = 200; x < 216; ++x) picture.set(x, y, 14);
    ChangedArea changed;
    changed.add({200, 100, 215, 123});
    const uint64_t before = video().uploadedPixels();
    backend->present(picture, changed);
    const PixelRect box = video().lastUpload();
    EXPECT_EQ(box.x1, 200);
    EXPECT_EQ(box.y1, 100);
    EXPECT_EQ(box.x2, 215);
    EXPECT_EQ(box.y2, 123);
    EXPECT_EQ(video().uploadedPixels() - before, 16u * 24u);
    EXPECT_EQ(wrongPixels(picture), 1);

    changed.clear();
    changed.add({5, 5, 5, 5});
    backend->present(picture, changed);
    EXPECT_EQ(wrongPixels(picture), 0);
}

TEST_F(SdlVideoTest, ANewPictureSizeIsUploadedWhole) {
    Platform p(*backend);
    GFXINIT(p, -1);
    Image classic(640, 480);
    classic.set(639, 479, 15);
    ChangedArea corner;
    corner.add({0, 0, 0, 0});
    backend->present(classic, corner);
    EXPECT_EQ(video().lastUpload().width(), 640);
    EXPECT_EQ(video().lastUpload().height(), 480);
}

// Where the system grants full screen (SDL's dummy driver does), Alt+Enter
// keeps it; a second one brings the window back with the whole picture.
TEST_F(SdlVideoTest, FullScreenWhereGrantedAndBack) {
    Platform p(*backend);
    GFXINIT(p, -1);
    const auto altEnter = [this] {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_RETURN;
        press.key.keysym.mod = KMOD_LALT;
        SDL_PushEvent(&press);
        pump();
    };
    altEnter();
    EXPECT_TRUE(video().isFullScreen());
    altEnter();
    EXPECT_FALSE(video().isFullScreen());
    EXPECT_EQ(wrongPixels(p.canvas.screen()), 0);
}

// The real game on the street: its start-up, then one step to the left.
TEST_F(SdlVideoTest, AStepUploadsOnlyWhatItChanged) {
    Game g(*backend);
    // The program's folder holds the sprite library; nothing is written there.
    g.P.programFolder =
        (std::filesystem::path(QUARLTON_SPRITE_LIBRARY).parent_path() / "").string();
    // Past the title and the help page, a step, then one pass to show it.
    g.P.env = [](const std::string& name) -> std::string {
        if (name == "QUARLTON_SCRIPT") return "  4{WAIT 2}";
        if (name == "QUARLTON_TIME") return "12:00:00";
        return "";
    };
    STARTUP(g);
    presentIfChanged(g.P);
    ASSERT_EQ(wrongPixels(g.P.canvas.screen()), 0);
    const uint64_t before = video().uploadedPixels();
    const uint64_t presentsBefore = video().presents();
    EXPECT_THROW(TURNLOOP(g), ProgramEnd);
    EXPECT_EQ(g.X, 34);
    EXPECT_EQ(video().presents() - presentsBefore, 1u);

    // Only the two street cells the figure left and entered (row 4, columns 34 and 35).
    const PixelRect step = video().lastUpload();
    EXPECT_GE(step.x1, 544);
    EXPECT_LE(step.x2, 575);
    EXPECT_GE(step.y1, 102);
    EXPECT_LE(step.y2, 125);
    EXPECT_EQ(video().uploadedPixels() - before,
              static_cast<uint64_t>(step.width()) * step.height());
    EXPECT_EQ(wrongPixels(g.P.canvas.screen()), 0);
}

}  // namespace
}  // namespace quarlton
