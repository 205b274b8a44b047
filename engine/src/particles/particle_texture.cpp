/*
 * Decodes a picture carried as base64 text and draws the soft dot that can stand in for one.
 * decodeEmbeddedParticleImage runs the chain: text to bytes, inflation if the header looks like
 * gzip or zlib, a size check, then the image decoder. A failing step ends the chain with nullopt.
 * The size comes before decoding, so an oversized picture is refused before its pixels are
 * unpacked.
 */
#include "eng/particle_texture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "eng/png.h"

namespace eng {

namespace {

// Particle pictures are small; these bounds only stop hostile files.
constexpr int kMaxEmbeddedSide = 2048;
// 32 MiB, the most that inflated data may take.
constexpr std::size_t kMaxInflatedBytes = 32u << 20;
constexpr int kSoftDotSide = 32;

constexpr std::array<int8_t, 256> makeBase64Table() {
    std::array<int8_t, 256> t{};
    // -1 marks characters outside the alphabet; 0 cannot, as it is the value of 'A'.
    for (auto& v : t) v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
    return t;
}
constexpr auto kBase64 = makeBase64Table();

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool looksCompressed(std::span<const uint8_t> d) {
    if (d.size() >= 2 && d[0] == 0x1f && d[1] == 0x8b) return true;                // gzip
    // A zlib header has method 8 in its low four bits and is a multiple of 31 as a big-endian
    // pair: 0x78 0x9C is 30876 = 31 * 996. A PNG starts with 0x89, whose low bits are 9, so it is
    // not mistaken for zlib.
    return d.size() >= 2 && (d[0] & 0x0f) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;  // zlib
}

Image makeSoftDot() {
    Image img(kSoftDotSide, kSoftDotSide);
    // The centre lies between pixels, at 15.5 for a side of 32. Pixel (15, 15) is 0.707 away, so d
    // is 0.044, a is 0.956 and v is 233; the corners have d above 1 and clamp to 0.
    const double c = (kSoftDotSide - 1) / 2.0;
    for (int y = 0; y < kSoftDotSide; ++y) {
        for (int x = 0; x < kSoftDotSide; ++x) {
            const double d = portableHypot(x - c, y - c) / (kSoftDotSide / 2.0);
            const double a = std::clamp(1.0 - d, 0.0, 1.0);
            const auto v = uint8_t(std::lround(a * a * 255.0));
            // Colour equals alpha: white with its alpha already multiplied in.
            img.set(x, y, {v, v, v, v});
        }
    }
    return img;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text) {
        if (isSpace(ch)) continue;
        if (ch == '=') {
            padding = true;
            continue;
        }
        const int v = kBase64[uint8_t(ch)];
        if (v < 0 || padding) return std::nullopt;  // nothing may follow the padding
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // Each character adds 6 bits and a byte leaves once 8 are waiting. For "TW", 19 and 22
        // make 1238; shifted right by 4 that is 77, 'M', and 4 bits stay for the next character.
        // Old bits above them are cut off by the uint8_t cast.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    if (bits >= 6) return std::nullopt;  // a lone trailing character holds no whole byte
    return out;
}

std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data, std::size_t maxBytes) {
    if (data.empty()) return std::nullopt;
    z_stream zs{};
    // 15 + 32: the largest window, and let zlib tell gzip from zlib by the header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    std::array<uint8_t, 16384> chunk;
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = uInt(std::min<std::size_t>(data.size(), UINT32_MAX));
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk.data();
        zs.avail_out = uInt(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t produced = chunk.size() - zs.avail_out;
        // Checked before appending, so out never grows past maxBytes; a result of exactly maxBytes
        // passes. Any code but Z_STREAM_END makes the function return nullopt after inflateEnd has
        // freed the stream.
        if (out.size() + produced > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0) rc = Z_BUF_ERROR;  // cut short
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<Image> decodeEmbeddedParticleImage(std::string_view base64) {
    const auto raw = decodeBase64(base64);
    if (!raw || raw->empty()) return std::nullopt;
    std::optional<std::vector<uint8_t>> inflated;
    if (looksCompressed(*raw)) {
        inflated = inflateGzipOrZlib(*raw, kMaxInflatedBytes);
        if (!inflated) return std::nullopt;
    }
    // A view only: it points into raw or inflated, which must both outlive the decoding below.
    const std::span<const uint8_t> bytes = inflated ? std::span<const uint8_t>(*inflated) : *raw;
    const auto size = pngSizeFromMemory(bytes);
    if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxEmbeddedSide ||
        size->height > kMaxEmbeddedSide) {
        return std::nullopt;
    }
    return decodeImage(bytes);
}

const Image& softDotImage() {
    static const Image dot = makeSoftDot();
    return dot;
}

}  // namespace eng
