#include "platform/sdl/sdl_keys.h"

#include <utility>

namespace quarlton {

namespace {

// A keyboard buffer of its own size: presses beyond it are lost, as typing
// far ahead of the game is never meant.
constexpr size_t kQueueSize = 16;

std::string extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// The keypad without Num Lock acts as the cursor block.
std::string keypadNavigation(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_KP_8:
            return extended(72);
        case SDL_SCANCODE_KP_2:
            return extended(80);
        case SDL_SCANCODE_KP_4:
            return extended(75);
        case SDL_SCANCODE_KP_6:
            return extended(77);
        case SDL_SCANCODE_KP_7:
            return extended(71);
        case SDL_SCANCODE_KP_1:
            return extended(79);
        case SDL_SCANCODE_KP_9:
            return extended(73);
        case SDL_SCANCODE_KP_3:
            return extended(81);
        case SDL_SCANCODE_KP_0:
            return extended(82);
        case SDL_SCANCODE_KP_PERIOD:
            return extended(83);
        default:
            return "";
    }
}

}  // namespace

std::string keyStringOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "\r";
        case SDLK_ESCAPE:
            return "\x1b";
        case SDLK_BACKSPACE:
            return "\b";
        case SDLK_TAB:
            return "\t";
        case SDLK_UP:
            return extended(72);
        case SDLK_DOWN:
            return extended(80);
        case SDLK_LEFT:
            return extended(75);
        case SDLK_RIGHT:
            return extended(77);
        case SDLK_HOME:
            return extended(71);
        case SDLK_END:
            return extended(79);
        case SDLK_PAGEUP:
            return extended(73);
        case SDLK_PAGEDOWN:
            return extended(81);
        case SDLK_INSERT:
            return extended(82);
        case SDLK_DELETE:
            return extended(83);
        case SDLK_F11:
            return extended(133);
        case SDLK_F12:
            return extended(134);
        default:
            break;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return extended(59 + (key.sym - SDLK_F1));
    if ((key.mod & KMOD_NUM) == 0) return keypadNavigation(key.scancode);
    return "";  // typed text arrives as text input
}

void SdlKeyboard::onKeyDown(const SDL_KeyboardEvent& event) {
    repeating_ = event.repeat ? event.keysym.scancode : SDL_SCANCODE_UNKNOWN;
    std::string key = keyStringOf(event.keysym);
    if (!key.empty()) push(std::move(key));
}

void SdlKeyboard::onKeyUp(const SDL_KeyboardEvent& event) {
    const SDL_Scancode released = event.keysym.scancode;
    // Typed presses carry no key of their own and are never taken back.
    if (released == SDL_SCANCODE_UNKNOWN) return;
    std::erase_if(queue_, [released](const Press& press) { return press.repeatOf == released; });
    if (repeating_ == released) repeating_ = SDL_SCANCODE_UNKNOWN;
}

void SdlKeyboard::onTextInput(const char* utf8) {
    // The game's text is plain ASCII; other characters have no key of their own.
    for (const char* p = utf8; *p; ++p) {
        auto ch = static_cast<unsigned char>(*p);
        if (ch >= 32 && ch < 127) push(std::string(1, static_cast<char>(ch)));
    }
}

void SdlKeyboard::push(std::string key) {
    const bool repeat = repeating_ != SDL_SCANCODE_UNKNOWN;
    if (repeat && !queue_.empty()) return;
    if (queue_.size() < kQueueSize) queue_.push_back({std::move(key), repeating_});
}

std::string SdlKeyboard::next() {
    if (queue_.empty()) return "";
    std::string key = std::move(queue_.front().key);
    queue_.pop_front();
    return key;
}

}  // namespace quarlton
