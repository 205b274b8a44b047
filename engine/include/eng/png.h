#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eng/image.h"

namespace eng {

struct PixelSize {
    int width = 0, height = 0;
};

// Size of a PNG read from its header alone (nothing is decoded); nullopt for anything that is not
// a readable image.
std::optional<PixelSize> pngSize(const std::string& path);
std::optional<PixelSize> pngSizeFromMemory(std::span<const uint8_t> bytes);

// Decodes a PNG (or any format stb_image knows) into a premultiplied image; nullopt when the data
// is not an image.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes);
std::optional<Image> readPng(const std::string& path);

// Encodes with straight alpha (what image viewers expect); deterministic for the same image.
std::vector<uint8_t> encodePng(const Image& image);
bool writePng(const Image& image, const std::string& path);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

}  // namespace eng
