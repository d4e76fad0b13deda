// Frame time of the display runtime in the headless backend: update + tree walk + draw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "display/Image.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "display/TextureAtlas.h"

using namespace zem;

namespace {

// Builds a scene of moving sprites once, then times frames over it. Scene::update shifts the
// sprites, Painter::paint walks the stage into a DrawList, and BM_Frame also has the headless
// backend draw that list. Scene and list live across iterations, so each frame starts from the
// positions and velocities the last one left, and the set-up stays outside the timed loop. Stage,
// paint call and backend all take this one size, which also bounds the sprites' movement.
constexpr int kWidth = 1024, kHeight = 768;

// Gives "s7" for 7. Atlas regions are registered and looked up through this same function, so both
// sides agree.
std::string spriteName(int i) {
    std::string n = std::to_string(i);
    n.insert(n.begin(), 's');
    return n;
}

// An atlas of 16 sprites of 32 x 32 on one 256 x 256 picture.
TextureAtlas::Ptr makeAtlas() {
    Bitmap b(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Cells are 64 x 64, four to a row: pixel (70, 130) is in cell 2 * 4 + 1 = 9.
            int cell = (y / 64) * 4 + x / 64;
            // A disc of radius 15 around (16, 16) fits in the 32 x 32 corner that becomes the
            // sprite; the rest of the cell stays 0.
            bool inside = std::hypot(x % 64 - 16, y % 64 - 16) < 15;
            // Only the top byte varies, so cell 3 gets 0x60FF40FF. The modulo keeps the product
            // within 32 bits, and cells 8 to 15 repeat the colours of 0 to 7.
            b.setPixel(x, y, inside ? 0x20000000u * (cell % 8) + 0x00FF40FFu : 0);
        }
    TextureAtlas::Description d;
    // Follows the cell numbering above: sprite 6 starts at (128, 64).
    for (int i = 0; i < 16; ++i)
        d.subTextures.push_back({spriteName(i), Rect{float(i % 4) * 64, float(i / 4) * 64, 32, 32}, {}});
    return std::make_shared<TextureAtlas>(Texture::fromBitmap(std::move(b)), d);
}

struct Scene {
    Stage::Ptr stage = Stage::create(kWidth, kHeight);
    std::vector<Image::Ptr> sprites;
    std::vector<Point> velocity;
    // Built before the constructor body runs, which takes its textures from here.
    TextureAtlas::Ptr atlas = makeAtlas();

    explicit Scene(int count) {
        // Five nested clipped (and slightly scaled) containers; the sprites live in the innermost.
        Container* parent = stage.get();
        for (int i = 0; i < 5; ++i) {
            auto c = Container::create();
            c->setPosition(10, 10);
            c->setScale(0.99f);
            c->setClipRect(Rect{0, 0, float(kWidth - 30 * i), float(kHeight - 30 * i)});
            parent->addChild(c);
            // A raw pointer that outlives c, so it relies on the tree keeping the added child
            // alive.
            parent = c.get();
        }
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), uv(-2, 2);
        for (int i = 0; i < count; ++i) {
            auto img = Image::create(atlas->texture(spriteName(i % 16)));
            img->setPivot(16, 16);
            img->setPosition(ux(rng), uy(rng));
            // update() uses the same test, so the sprites that start rotated are the ones that
            // keep turning.
            if (i % 10 == 0) img->setRotation(0.5f);
            parent->addChild(img);
            sprites.push_back(img);
            velocity.push_back({uv(rng), uv(rng)});
        }
    }

    void update() {
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto& s = *sprites[i];
            float x = s.x() + velocity[i].x, y = s.y() + velocity[i].y;
            // The step past the edge is still taken and only the next one goes back; with speeds
            // up to 2 the overshoot stays below about 2 units.
            if (x < 0 || x > kWidth) velocity[i].x = -velocity[i].x;
            if (y < 0 || y > kHeight) velocity[i].y = -velocity[i].y;
            s.setPosition(x, y);
            if (i % 10 == 0) s.setRotation(s.rotation() + 0.05f);
        }
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    auto backend = RenderBackend::createHeadless(kWidth, kHeight);
    DrawList list;
    for (auto _ : state) {
        scene.update();
        Painter::paint(*scene.stage, list, kWidth, kHeight, 0x000000FF);
        backend->draw(list);
    }
    state.counters["draw_calls"] = backend->drawCalls();
    // Read after the loop, so it describes the last frame painted.
    state.counters["quads"] = double(list.quads);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)->Arg(2000)->Arg(500)->Arg(8000)->Unit(benchmark::kMillisecond);

// The tree walk alone (no pixels): what the frame costs before the software rasteriser.
void BM_TreeWalk(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        scene.update();
        Painter::paint(*scene.stage, list, kWidth, kHeight, 0x000000FF);
        // Nothing draws the list here, so this keeps the compiler from treating the result as
        // unused.
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["commands"] = double(list.commands.size());
}
BENCHMARK(BM_TreeWalk)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
