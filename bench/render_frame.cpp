// Frame rasterisation figures: a full play frame, and rotated translucent sprites compared with
// SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "eng/catalogue.h"
#include "eng/label.h"
#include "eng/placeholder.h"
#include "eng/png.h"
#include "eng/renderer.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/sprite.h"
#include "eng/texture.h"

#ifdef BENCH_WITH_SDL
#include <SDL2/SDL.h>
#endif

namespace {

using namespace eng;

// Times three things: rendering a synthetic play scene at two sizes and thread counts, encoding
// that frame as PNG, and drawing 500 rotated sprites with this engine and, when built in, with
// SDL. All pictures come from the placeholder painter, so no asset files are needed for them. The
// play scene is built once per benchmark, outside the timed loop. Both sprite benchmarks take the
// same picture and the same placements, which keeps their figures comparable.
Texture* painted(const char* name, int w, int h, AssetKind kind, Color4B colour) {
    CatalogueEntry e;
    e.width = w;
    e.height = h;
    e.kind = kind;
    e.colour = colour;
    return Texture::createFromImage(name, PlaceholderPainter::paint(name, e));
}

// Returns the scene with an extra reference, which the caller must release. Positions and styles
// follow from the loop index alone, so each call builds the same layout.
Scene* buildPlayScene() {
    Scene* scene = Scene::create();
    Sprite* bg =
        Sprite::createWithTexture(painted("DT_Bg_1.png", 1024, 768, AssetKind::Bg, {90, 160, 200, 255}));
    bg->setPosition(512, 384);
    scene->addChild(bg);
    const AssetKind kinds[] = {AssetKind::Sprite, AssetKind::Tool, AssetKind::Target, AssetKind::Button};
    std::vector<Texture*> textures;
    for (int i = 0; i < 8; ++i) {
        const int side = 60 + i * 20;  // 60..200 units
        textures.push_back(painted("Thing", side, side + (i % 3) * 10, kinds[i % 4],
                                   {uint8_t(40 + 25 * i), uint8_t(200 - 20 * i), 120, 255}));
    }
    for (int i = 0; i < 80; ++i) {
        // The 80 sprites share eight textures, each used ten times.
        Sprite* s = Sprite::createWithTexture(textures[size_t(i) % textures.size()]);
        s->setPosition(float((i * 137) % 1024), float((i * 91) % 768));
        // Sprites 0 to 19 are turned by 0 to 323 degrees, 20 to 29 are scaled from 0.6 to 1.5, and
        // the rest keep their size and angle, so the frame mixes transformed and plain drawing.
        if (i < 20)
            s->setRotation(float(i * 17));
        else if (i < 30)
            s->setScale(0.6f + 0.1f * float(i - 20));
        // Makes 20 of the 80 translucent: 1, 5, 9 and so on up to 77.
        if (i % 4 == 1) s->setOpacity(150);
        if (i == 40 || i == 41) s->setFlippedX(true);
        scene->addChild(s, i % 5);
    }
    // Small additive quads standing in for two particle systems.
    Texture* dot = painted("dot", 16, 16, AssetKind::Dot, {255, 230, 120, 200});
    for (int i = 0; i < 150; ++i) {
        Sprite* p = Sprite::createWithTexture(dot);
        p->setBlendFunc(BlendFunc::additive());
        p->setPosition(float(300 + (i * 7) % 200), float(300 + (i * 13) % 150));
        p->setOpacity(120);
        scene->addChild(p, 6);
    }
    Label* label =
        Label::createWithTTF("Level 3", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 37);
    label->enableOutline({255, 255, 255, 255}, 2);
    label->setPosition(512, 700);
    scene->addChild(label, 7);
    for (int i = 0; i < 3; ++i) {
        Sprite* b = Sprite::createWithTexture(textures[1]);
        // textures[1] is 80 units wide and 90 high, so this scale gives 90 by 101.25.
        b->setScale(90.0f / 80.0f);
        b->setPosition(50.0f + 100.0f * float(i), 710);
        scene->addChild(b, 8);
    }
    // Keeps the scene alive past a drain of the autorelease pool; the benchmarks pair it with
    // release().
    scene->retain();
    return scene;
}

// The frame's bands drawn on state.range(0) threads.
void playFrame(benchmark::State& state, int w, int h) {
    // The thread count is a global setting, so it is put back to 1 at the end for the benchmarks
    // that run later.
    setRenderThreads(int(state.range(0)));
    Scene* scene = buildPlayScene();
    Framebuffer fb(w, h);
    for (auto _ : state) {
        // The design size stays 1024x768 whatever the framebuffer, so at 2048x1536 each unit
        // covers two pixels each way.
        renderScene(scene, fb, {1024, 768});
        benchmark::DoNotOptimize(fb.color().data());
    }
    scene->release();
    autorelease_pool::drain();
    setRenderThreads(1);
}

void BM_PlayFrameRender_1024x768(benchmark::State& state) {
    playFrame(state, 1024, 768);
}
void BM_PlayFrameRender_2048x1536(benchmark::State& state) {
    playFrame(state, 2048, 1536);
}
BENCHMARK(BM_PlayFrameRender_1024x768)->Arg(1)->Arg(4)->ArgName("threads")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameRender_2048x1536)->Arg(1)->Arg(4)->ArgName("threads")->Unit(benchmark::kMillisecond);

// A screenshot: the play frame at the device size, encoded as PNG.
void BM_ShotPng_2048x1536(benchmark::State& state) {
    Scene* scene = buildPlayScene();
    Framebuffer fb(2048, 1536);
    // Rendered once before the loop, so only the encoding is timed.
    renderScene(scene, fb, {1024, 768});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = encodePng(fb.color());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["kB"] = double(bytes) / 1024.0;
    scene->release();
    autorelease_pool::drain();
}
BENCHMARK(BM_ShotPng_2048x1536)->Unit(benchmark::kMillisecond);

constexpr int kSprites = 500;

Image spritePicture() {
    CatalogueEntry e;
    e.width = 64;
    e.height = 64;
    e.kind = AssetKind::Target;  // translucent ellipse
    e.colour = {200, 80, 40, 255};
    return PlaceholderPainter::paint("", e);
}

struct Placement {
    double x, y, angle;
};
std::vector<Placement> placements() {
    std::vector<Placement> out;
    // The fixed seed gives every call the same list, so both renderers draw identical positions
    // and angles.
    Rng rng(7);
    for (int i = 0; i < kSprites; ++i)
        out.push_back({rng.uniformReal(0, 1024), rng.uniformReal(0, 768), rng.uniformReal(0, 360)});
    return out;
}

void BM_Rotated500_Ours(benchmark::State& state) {
    const Image pic = spritePicture();
    const auto where = placements();
    Framebuffer fb(1024, 768);
    for (auto _ : state) {
        fb.clear({0, 0, 0, 255});
        // Flips the y axis, as placements count y upwards and framebuffer rows run down: y = 700
        // lands on row 68.
        DrawContext ctx(fb, Affine::translate(0, 768) * Affine::scale(1, -1));
        for (const Placement& p : where) {
            // Read from right to left: the picture's centre (32, 32) moves to the origin, is
            // rotated there, then goes to the placement. Without the first shift it would turn
            // about its corner.
            const Affine m =
                Affine::translate(p.x, p.y) * Affine::rotate(p.angle) * Affine::translate(-32, -32);
            ctx.drawImage(pic, {0, 0, 64, 64}, {64, 64}, m, {255, 255, 255, 255}, BlendFunc::normal());
        }
        benchmark::DoNotOptimize(fb.color().data());
    }
}
BENCHMARK(BM_Rotated500_Ours)->Unit(benchmark::kMillisecond);

#ifdef BENCH_WITH_SDL
void BM_Rotated500_SdlSoftware(benchmark::State& state) {
    // Must come before the texture is created, because SDL reads this hint at that moment.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering, as ours
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    const Image pic = spritePicture();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color4B c = pic.at(x, y);
            // Divides the alpha back out, since SDL's blend mode expects straight colour: red 100
            // at alpha 128 becomes 25500 / 128 = 199. Fully clear pixels are skipped to avoid
            // dividing by zero.
            if (c.a) c = {uint8_t(c.r * 255 / c.a), uint8_t(c.g * 255 / c.a), uint8_t(c.b * 255 / c.a), c.a};
            // The pitch is in bytes, so a quarter of it is the row length in 32-bit pixels.
            static_cast<uint32_t*>(src->pixels)[y * (src->pitch / 4) + x] = packPixel(c);
        }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, src);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const auto where = placements();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : where) {
            // Does the y flip and centring by hand, cutting to whole pixels: y = 200.5 gives 567 -
            // 32 = 535. The null centre passed below makes SDL rotate about the middle of this
            // rectangle.
            const SDL_Rect dst{int(p.x) - 32, int(768 - p.y) - 32, 64, 64};
            SDL_RenderCopyEx(renderer, tex, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue draw commands, so the flush makes each iteration include the actual
        // rasterising.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target->pixels);
    }
    // The texture goes before its renderer, and the renderer before the surface it draws into.
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(src);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_Rotated500_SdlSoftware)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
