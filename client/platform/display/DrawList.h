#pragma once
#include <cstdint>
#include <vector>

#include "display/ColorMatrixFilter.h"

namespace zem {

class TextureSource;

// One vertex of a textured triangle; laid out like SDL_Vertex (position, RGBA, texture coords).
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// A clip rectangle in output pixels.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool enabled = false;
    bool operator==(const ClipRect&) const = default;
};

// Triangles with one texture (nullptr: plain colour), one colour filter and one clip: one draw call.
struct DrawCommand {
    const TextureSource* texture = nullptr;
    int filter = -1;  // index into DrawList::filters, -1: none
    ClipRect clip;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
};

// What a frame draws, as plain data: built by the tree walk, turned into calls by a backend.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    std::vector<ColorMatrixFilter::Matrix> filters;
    int width = 0, height = 0;  // output size in pixels
    uint32_t clearColor = 0x000000FF;  // 0xRRGGBBAA
    size_t quads = 0;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        filters.clear();
        quads = 0;
    }
};

}  // namespace zem
