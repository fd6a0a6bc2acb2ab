#pragma once

#include <SDL.h>

#include <deque>
#include <string>

namespace quarlton {

// The keyboard as the game reads it: key strings in the order typed.
// Printable characters come from text input (so the keyboard layout and
// shift are honoured); the other keys come from key presses.
class SdlKeyboard {
public:
    void onKeyDown(const SDL_KeyboardEvent& event);
    void onTextInput(const char* utf8);
    std::string next();

private:
    void push(std::string key);
    std::deque<std::string> queue_;
};

// The key string of a key that types no text ("" for keys the game ignores).
std::string keyStringOf(const SDL_Keysym& key);

}  // namespace quarlton
