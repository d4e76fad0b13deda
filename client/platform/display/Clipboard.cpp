/*
 * Passes text to and from SDL's clipboard, doing nothing while video is not initialised.
 */
#include "display/Clipboard.h"

#include <SDL.h>

namespace zem {

std::string Clipboard::text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL allocated t, so SDL frees it.
    SDL_free(t);
    return s;
}

void Clipboard::setText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace zem
