// A small page program for the browser build: SDL2 (built from Debian's source package) opens
// its window on the page's canvas, draws through its accelerated renderer (WebGL) and prints
// what it got, where a browser test reads it. It checks the display stack on its own.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
int frames = 0;

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEBUTTONDOWN) std::printf("[probe] click %d,%d\n", e.button.x, e.button.y);
        if (e.type == SDL_FINGERDOWN) std::printf("[probe] touch %.3f,%.3f\n", e.tfinger.x, e.tfinger.y);
    }
    SDL_SetRenderDrawColor(renderer, 11, 42, 26, 255);
    SDL_RenderClear(renderer);
    SDL_Rect r{40 + frames % 200, 40, 120, 80};
    SDL_SetRenderDrawColor(renderer, 230, 190, 60, 255);
    SDL_RenderFillRect(renderer, &r);
    SDL_RenderPresent(renderer);
    if (++frames == 30) std::printf("[probe] drew %d frames\n", frames);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("[probe] SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_version v;
    SDL_GetVersion(&v);
    window =
        SDL_CreateWindow("Zem Poker", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 400, SDL_WINDOW_RESIZABLE);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::printf("[probe] no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("[probe] SDL %d.%d.%d, renderer %s\n", v.major, v.minor, v.patch, info.name);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
