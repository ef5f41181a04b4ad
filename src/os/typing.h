// What a key press types under the user's layout, for the files of this folder only.
#pragma once

struct SDL_Keysym;

namespace os {

// In Latin-1, or 0. For the press that was last taken from the window's events.
char TakeTypedCharacter(const SDL_Keysym& key);

} // namespace os
