// A small page program for the browser build: SDL2_ttf (freetype, no Pango) renders a line in
// the embedded face onto the page's canvas and prints the size it measured, where a browser
// test reads it. It checks the text stack on its own.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* line = nullptr;
SDL_Rect where{20, 20, 0, 0};

void frame() {
    SDL_SetRenderDrawColor(renderer, 11, 42, 26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, line, nullptr, &where);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::printf("[probe] init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Zem Poker", 0, 0, 640, 200, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    TTF_Font* font = TTF_OpenFont("/fonts/OpenSans-Bold.ttf", 32);
    if (!renderer || !font) {
        std::printf("[probe] no renderer or font: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Zem Poker \xE2\x99\xA0 1,250 chips", SDL_Color{230, 190, 60, 255});
    if (!s) {
        std::printf("[probe] no text: %s\n", SDL_GetError());
        return 1;
    }
    where.w = s->w;
    where.h = s->h;
    line = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    const SDL_version* v = TTF_Linked_Version();
    std::printf("[probe] SDL_ttf %d.%d.%d, line %dx%d\n", v->major, v->minor, v->patch, where.w, where.h);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
