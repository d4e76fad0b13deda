#pragma once
#include <cstdint>
#include <cstring>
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
    // False when every pixel drawn is fully opaque: copied over what is below without blending.
    bool blend = true;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    // The texture's identity and pixel version when the list was made: a list drawn again shows
    // the same only if these are unchanged (a source may be freed and its address reused).
    uint64_t textureId = 0, textureVersion = 0;

    bool sameAs(const DrawCommand& o) const {
        return texture == o.texture && textureId == o.textureId && textureVersion == o.textureVersion &&
               filter == o.filter && clip == o.clip && blend == o.blend && firstVertex == o.firstVertex &&
               vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount;
    }
};
static_assert(sizeof(DrawVertex) == 20, "vertices are compared as bytes: no padding");

// What a frame draws, as plain data: built by the tree walk, turned into calls by a backend.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;
    std::vector<ColorMatrixFilter::Matrix> filters;
    int width = 0, height = 0;         // output size in pixels
    uint32_t clearColor = 0x000000FF;  // 0xRRGGBBAA
    size_t quads = 0;

    // Whether drawing this list gives the same pixels as drawing o (same size, colour, geometry,
    // textures at the same versions, filters and clips).
    bool sameAs(const DrawList& o) const {
        if (width != o.width || height != o.height || clearColor != o.clearColor || quads != o.quads ||
            vertices.size() != o.vertices.size() || indices != o.indices || commands.size() != o.commands.size() ||
            filters != o.filters)
            return false;
        for (size_t i = 0; i < commands.size(); ++i)
            if (!commands[i].sameAs(o.commands[i])) return false;
        return vertices.empty() ||
               std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(DrawVertex)) == 0;
    }

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        filters.clear();
        quads = 0;
    }
};

}  // namespace zem
