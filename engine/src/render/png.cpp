#include "eng/png.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "eng/log.h"

namespace eng {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<PixelSize> pngSizeFromMemory(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp) || w <= 0 || h <= 0)
        return std::nullopt;
    return PixelSize{w, h};
}

std::optional<PixelSize> pngSize(const std::string& path) {
    // The header is enough: read only the first kilobytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    return pngSizeFromMemory(head);
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
    if (!data) return std::nullopt;
    Image image(w, h);
    const stbi_uc* p = data;
    for (int y = 0; y < h; ++y) {
        Pixel* row = image.row(y);
        for (int x = 0; x < w; ++x, p += 4) row[x] = packPixel(premultiply({p[0], p[1], p[2], p[3]}));
    }
    stbi_image_free(data);
    return image;
}

std::optional<Image> readPng(const std::string& path) {
    auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return decodeImage(*bytes);
}

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    std::vector<uint8_t> rgba(size_t(image.width()) * size_t(image.height()) * 4);
    uint8_t* q = rgba.data();
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* row = image.row(y);
        for (int x = 0; x < image.width(); ++x, q += 4) {
            const Color4B c = unpackPixel(row[x]);
            auto straight = [&](uint8_t v) -> uint8_t {
                if (c.a == 0) return 0;
                const unsigned s = (unsigned(v) * 255 + c.a / 2) / c.a;
                return uint8_t(s > 255 ? 255 : s);
            };
            q[0] = straight(c.r);
            q[1] = straight(c.g);
            q[2] = straight(c.b);
            q[3] = c.a;
        }
    }
    stbi_write_png_to_func(appendBytes, &out, image.width(), image.height(), 4, rgba.data(),
                           image.width() * 4);
    return out;
}

bool writePng(const Image& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        logTagged("asset", "cannot encode an empty image for %s", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logTagged("asset", "cannot write %s", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace eng
