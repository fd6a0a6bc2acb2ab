#pragma once

#include <SDL.h>

#include <deque>
#include <string>

namespace quarlton {

// The keyboard as the game reads it: key strings in the order typed.
// Printable characters come from text input (so the keyboard layout and
// shift are honoured); the other keys come from key presses.
//
// A held key's auto-repeat joins the queue only when the queue is empty,
// and is taken back when the key is let go: a held key then acts at the
// game's own pace, stops when released, and the next key typed comes next.
class SdlKeyboard {
public:
    void onKeyDown(const SDL_KeyboardEvent& event);
    void onKeyUp(const SDL_KeyboardEvent& event);
    void onTextInput(const char* utf8);
    std::string next();

private:
    struct Press {
        std::string key;
        SDL_Scancode repeatOf;  // the held key, or SDL_SCANCODE_UNKNOWN when typed
    };
    void push(std::string key);

    std::deque<Press> queue_;
    // The key whose auto-repeat came last; its text input is a repeat too
    // (SDL sends a key's text right after its key-down, in the same batch).
    SDL_Scancode repeating_ = SDL_SCANCODE_UNKNOWN;
};

// The key string of a key that types no text ("" for keys the game ignores).
std::string keyStringOf(const SDL_Keysym& key);

}  // namespace quarlton
