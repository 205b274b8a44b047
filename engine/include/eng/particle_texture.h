#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "eng/image.h"

namespace eng {

// Standard base64 (whitespace ignored, padding optional); nullopt on any other character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// Inflates gzip or zlib data (the header tells which); nullopt when it is neither, is cut short,
// or would grow past `maxBytes`.
std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data, std::size_t maxBytes);

// The picture embedded in an emitter file: base64 of a compressed image (an uncompressed one is
// accepted too). nullopt when any stage fails or the picture is implausibly large.
std::optional<Image> decodeEmbeddedParticleImage(std::string_view base64);

// The built-in soft white dot (premultiplied), for emitters without a usable texture.
const Image& softDotImage();

}  // namespace eng
