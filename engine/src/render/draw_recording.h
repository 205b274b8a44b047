#pragma once

#include <cstdint>
#include <vector>

#include "eng/renderer.h"

namespace eng {

// The calls made on a recording DrawContext, in order, with what they point at: pictures by
// address (they must outlive the replay, as textures, labels and render textures do within one
// frame), vertices and indices copied.
struct DrawRecording {
    enum class Op : uint8_t { Image, Mesh, Scissor, PopScissor, BeginStencil, BeginContent, EndClip };
    struct Command {
        Op op;
        bool flipX = false;
        bool flipY = false;
        bool inverted = false;
        // Null: solid tint.
        const Image* image = nullptr;
        Rect texRect{};
        Size size{};
        Affine transform{};
        Color4B tint{};
        BlendFunc blend{};
        float alphaThreshold = 0;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };

    std::vector<Command> commands;
    std::vector<TexVertex> vertices;
    std::vector<uint16_t> indices;
};

}  // namespace eng
