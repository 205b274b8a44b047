#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "eng/image.h"
#include "eng/log.h"
#include "eng/node.h"
#include "eng/ref.h"
#include "eng/renderer.h"
#include "eng/scene.h"
#include "eng/scene_renderer.h"
#include "eng/sprite.h"
#include "eng/texture.h"

namespace eng::test {

// A small design space (64 x 48) rendered 1:1, solid-colour textures, and a log recorder.
class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override {
        setLogSink([this](std::string_view tag, std::string_view text) {
            logs.push_back(std::string(tag) + ": " + std::string(text));
        });
        scene = Scene::create();
        scene->retain();
    }
    void TearDown() override {
        scene->release();
        autorelease_pool::drain();
        resetLogSink();
    }

    static Texture* solidTexture(int w, int h, Color4B c) {
        return Texture::createFromImage("solid", Image(w, h, packPixel(premultiply(c))));
    }
    // A sprite of a solid colour with anchor (0, 0) at p.
    Sprite* block(Node* parent, Vec2 p, int w, int h, Color4B c, int z = 0) {
        Sprite* s = Sprite::createWithTexture(solidTexture(w, h, c));
        s->setAnchorPoint({0, 0});
        s->setPosition(p);
        parent->addChild(s, z);
        return s;
    }
    // Pixel at design point (x, y) of a 1:1 frame (y up).
    static Color4B at(const Image& img, int x, int y) { return img.at(x, img.height() - 1 - y); }

    Image frame(Size design = {kW, kH}, int w = kW, int h = kH) {
        Framebuffer fb(w, h);
        renderScene(scene, fb, design);
        return fb.color();
    }

    Scene* scene = nullptr;
    std::vector<std::string> logs;
};

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

}  // namespace eng::test
