#pragma once

typedef struct SDL_Window SDL_Window;

namespace Testing {

// What another X client does to our window: kills the client that owns it
// (xdotool windowkill, xkill) or destroys it (a window manager). False when the
// window is not on X11 or no second connection opens.
bool KillClientOf(SDL_Window* window);
bool DestroyFromOutside(SDL_Window* window);

}  // namespace Testing
