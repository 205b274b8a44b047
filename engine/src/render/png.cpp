#include "eng/png.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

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

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk: length, type, data, CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, std::size_t size) {
    putBig32(out, uint32_t(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(4 + size));
    putBig32(out, uint32_t(crc));
}

// One row of straight-alpha RGBA (or RGB when the picture is opaque), each byte given as its
// difference from the byte one pixel to the left (the "Sub" filter): flat areas become runs of
// zeros that the compressor takes quickly.
void filteredRow(const Pixel* row, int width, bool withAlpha, uint8_t* out) {
    *out++ = 1;
    uint8_t left[4] = {0, 0, 0, 0};
    const int channels = withAlpha ? 4 : 3;
    for (int x = 0; x < width; ++x, out += channels) {
        const Color4B c = unpackPixel(row[x]);
        uint8_t px[4] = {c.r, c.g, c.b, c.a};
        if (c.a != 255) {
            for (int i = 0; i < 3; ++i) {
                const unsigned s = c.a == 0 ? 0 : (unsigned(px[i]) * 255 + c.a / 2) / c.a;
                px[i] = uint8_t(s > 255 ? 255 : s);
            }
        }
        for (int i = 0; i < channels; ++i) {
            out[i] = uint8_t(px[i] - left[i]);
            left[i] = px[i];
        }
    }
}

bool opaque(const Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const Pixel* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            if (unpackPixel(row[x]).a != 255) return false;
    }
    return true;
}

// Rows y0..y1 filtered and compressed as one piece of a deflate stream without header: flushed
// to a byte boundary, or finished when it is the last piece. Rows are filtered a few at a time
// into a small buffer that stays in the cache while the compressor reads it.
struct Piece {
    std::vector<uint8_t> bytes;
    uLong adler = 1;
    std::size_t rawSize = 0;
    bool ok = false;
};

Piece compressRows(const Image& image, bool withAlpha, int y0, int y1, bool last) {
    Piece piece;
    z_stream z{};
    // Fast settings: screenshots are written often and read rarely.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return piece;
    const std::size_t rowBytes = 1 + std::size_t(image.width()) * (withAlpha ? 4 : 3);
    const int rowsPerBlock = int(std::max<std::size_t>(1, (128 * 1024) / rowBytes));
    std::vector<uint8_t> block(rowBytes * std::size_t(rowsPerBlock));
    piece.bytes.resize(64 * 1024);
    std::size_t size = 0;
    int status = Z_OK;
    for (int y = y0; y < y1 && status == Z_OK;) {
        const int rows = std::min(rowsPerBlock, y1 - y);
        for (int r = 0; r < rows; ++r)
            filteredRow(image.row(y + r), image.width(), withAlpha, block.data() + rowBytes * std::size_t(r));
        y += rows;
        const uInt blockSize = uInt(rowBytes * std::size_t(rows));
        piece.adler = adler32(piece.adler, block.data(), blockSize);
        piece.rawSize += blockSize;
        const int flush = y < y1 ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        z.next_in = block.data();
        z.avail_in = blockSize;
        do {
            if (piece.bytes.size() - size < 16 * 1024) piece.bytes.resize(piece.bytes.size() * 2);
            z.next_out = piece.bytes.data() + size;
            z.avail_out = uInt(piece.bytes.size() - size);
            status = deflate(&z, flush);
            size = piece.bytes.size() - z.avail_out;
        } while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0));
    }
    deflateEnd(&z);
    piece.bytes.resize(size);
    piece.ok = last ? status == Z_STREAM_END : status == Z_OK;
    return piece;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    const bool withAlpha = !opaque(image);
    // A large picture is compressed in a fixed number of horizontal strips at once, one thread
    // each; the bytes depend on the picture alone.
    const int strips = std::clamp(image.height() / 128, 1, 8);
    std::vector<Piece> pieces(static_cast<std::size_t>(strips));
    auto stripRows = [&](int i) { return image.height() * i / strips; };
    {
        std::vector<std::thread> workers;
        for (int i = 1; i < strips; ++i)
            workers.emplace_back([&, i] {
                pieces[std::size_t(i)] =
                    compressRows(image, withAlpha, stripRows(i), stripRows(i + 1), i == strips - 1);
            });
        pieces[0] = compressRows(image, withAlpha, 0, stripRows(1), strips == 1);
        for (std::thread& t : workers) t.join();
    }
    // One zlib stream: header, the pieces, the checksum of all filtered rows.
    std::vector<uint8_t> packed = {0x78, 0x01};
    uLong adler = 1;
    for (const Piece& piece : pieces) {
        if (!piece.ok) return out;
        packed.insert(packed.end(), piece.bytes.begin(), piece.bytes.end());
        adler = adler32_combine(adler, piece.adler, z_off_t(piece.rawSize));
    }
    putBig32(packed, uint32_t(adler));

    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    putBig32(header, uint32_t(image.width()));
    putBig32(header, uint32_t(image.height()));
    // 8 bits per channel, RGBA or RGB, deflate, filters chosen per row, no interlace.
    header.insert(header.end(), {8, uint8_t(withAlpha ? 6 : 2), 0, 0, 0});
    putChunk(out, "IHDR", header.data(), header.size());
    putChunk(out, "IDAT", packed.data(), packed.size());
    putChunk(out, "IEND", nullptr, 0);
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
