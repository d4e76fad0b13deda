#pragma once
// Internal to the display runtime: the only header of it that includes SDL.
#include <SDL.h>

#include <memory>

#include "display/RenderBackend.h"

namespace zem {

// Draws DrawLists with an SDL_Renderer: SDL_RenderSetClipRect + SDL_RenderGeometry per command.
// Textures are uploaded on first use and again when their pixels change; colour-filtered
// variants are made on the CPU once per texture and filter.
class SdlRenderBackend final : public RenderBackend {
public:
    // Takes ownership of renderer (and of surface, the headless target, when given).
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~SdlRenderBackend() override;

    void draw(const DrawList& list) override;
    void present() override;
    bool keepsPresentedFrame() const override { return surface_ != nullptr; }
    Bitmap readFrame() override;
    Bitmap renderToBitmap(const DrawList& list) override;
    int outputWidth() const override;
    int outputHeight() const override;
    void resize(int width, int height) override;
    void texturesLost() override;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Texture* textureFor(const TextureSource& src, int filter, const DrawList& list);
    void drawCommands(const DrawList& list);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    uint64_t id_;
    std::shared_ptr<bool> alive_;
};

}  // namespace zem
