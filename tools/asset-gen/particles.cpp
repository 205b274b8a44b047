// asset-gen particles: the placeholder particle files, written as XML property lists.
//
// Completion effects are short bursts, tool effects run until stopped (duration -1). Colours follow
// meaning: water blue, dust brown, hair green or black, stars yellow, laser red. Most files carry an
// embedded soft dot (gzip + base64 PNG); two name the shared file "particle_dot.png" instead, so
// both ways of finding a texture are exercised. Output is byte-identical on every run.

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commands.h"
#include "eng/image.h"
#include "eng/png.h"
#include "options.h"

namespace fs = std::filesystem;

namespace {

// runParticles writes the dot under this name and plist refers to it by the same name, in the same
// directory, so both must keep using this constant.
constexpr const char* kDotFile = "particle_dot.png";
constexpr int kDotSize = 32;
constexpr int kBlendNormal = 0x0303;  // ONE_MINUS_SRC_ALPHA
constexpr int kBlendAdd = 1;          // ONE

// Chooses how plist supplies the picture: inside the file itself, or as the name of the shared dot
// file.
enum class Texture { Embedded, DotFile };
// The numbers are written to the file as emitterType, so they are part of the output format and
// must not be renumbered.
enum class Emitter { Gravity = 0, Radius = 1 };
// Written out as positionType in the same way, so these values are fixed too.
enum class Position { Free = 0, Relative = 1, Grouped = 2 };

struct Rgba {
    float r, g, b, a;
};

// One record makes one file, and the name becomes the file name before .plist, so two rows with
// the same name would overwrite each other. The rows of kLooks are filled in by position: moving
// or inserting a field here silently shifts the numbers of each row. New fields belong at the end
// with a default, as the last six have, so that existing rows stay valid.
struct Look {
    const char* name;
    float duration;  // -1: until stopped
    int maxParticles;
    float life, lifeVar;
    float angle, angleVar;
    float speed, speedVar;
    float gravityX, gravityY;
    float startSize, startSizeVar, finishSize;
    Rgba start, finish;
    float colourVar;  // applied to r, g and b of the start colour
    float sourceVarX, sourceVarY;
    int blendDst;
    Emitter emitter = Emitter::Gravity;
    Position position = Position::Free;
    Texture texture = Texture::Embedded;
    // Only the row with Emitter::Radius sets these; the others keep zero, and plist then writes
    // zero for the variances derived from them as well.
    float maxRadius = 0, minRadius = 0, rotatePerSecond = 0;
};

// Each colour here has a Fade partner with alpha 0, meant as the finish colour, so that a particle
// ends fully transparent instead of vanishing abruptly.
constexpr Rgba kWater{0.35f, 0.65f, 1.0f, 0.9f};
constexpr Rgba kWaterFade{0.55f, 0.8f, 1.0f, 0.0f};
constexpr Rgba kDust{0.6f, 0.45f, 0.3f, 0.9f};
constexpr Rgba kDustFade{0.5f, 0.38f, 0.25f, 0.0f};
constexpr Rgba kStar{1.0f, 0.9f, 0.2f, 1.0f};
constexpr Rgba kStarFade{1.0f, 0.6f, 0.1f, 0.0f};
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Rgba kWhiteFade{1.0f, 1.0f, 1.0f, 0.0f};

// name, duration, max, life(+v), angle(+v), speed(+v), gravity x/y, size start(+v)/finish,
// start colour, finish colour, colour variance, source variance x/y, blend destination, ...
const Look kLooks[] = {
    // bursts for completion effects
    {"toolComplete", 0.3f, 60, 0.8f, 0.2f,  90,        180,  160, 40, 0,
     -120,           24,   8,  4,    kStar, kStarFade, 0.1f, 10,  10, kBlendAdd},
    {"fullscreen_star", 0.5f, 200, 1.5f, 0.4f,     270, 30, 220, 80, 0, -200, 30, 10, 10, kStar,
     kStarFade,         0.1f, 512, 0,    kBlendAdd},
    {"paperparticle",
     0.5f,
     150,
     2.5f,
     0.5f,
     270,
     20,
     200,
     60,
     0,
     -150,
     18,
     6,
     14,
     {1.0f, 0.5f, 0.5f, 1.0f},
     {0.5f, 0.5f, 1.0f, 0.0f},
     0.5f,
     512,
     0,
     kBlendNormal},
    {"LevelComplateTextPartical",
     0.5f,
     80,
     1.0f,
     0.3f,
     90,
     360,
     60,
     20,
     0,
     0,
     20,
     8,
     4,
     kStar,
     kStarFade,
     0.2f,
     200,
     40,
     kBlendAdd},
    {"8",
     0.5f,
     90,
     1.0f,
     0.2f,
     0,
     360,
     0,
     0,
     0,
     0,
     20,
     6,
     6,
     {1.0f, 0.95f, 0.5f, 1.0f},
     kStarFade,
     0.1f,
     0,
     0,
     kBlendAdd,
     Emitter::Radius,
     Position::Free,
     Texture::Embedded,
     160,
     10,
     180},
    {"NV_finish1", 0.3f, 100, 1.2f, 0.3f,  60,        20,   300, 80, 0,
     -300,         20,   6,   8,    kStar, kStarFade, 0.3f, 0,   0,  kBlendAdd},
    {"FireworksPopup1",        0.1f,      120,  1.0f, 0.3f, 90,       360, 220, 60, 0, -80, 16, 6, 2,
     {1.0f, 0.4f, 0.3f, 1.0f}, kStarFade, 0.5f, 0,    0,    kBlendAdd},
    // continuous emitters for tools
    {"DT_Cotton_Particle", -1,    30, 0.6f, 0.2f,        270, 40, 60, 20, 0, -50, 14, 4, 6, kWhite,
     kWhiteFade,           0.05f, 6,  6,    kBlendNormal},
    {"DT_4_White_Cotton_Particle",
     -1,
     30,
     0.6f,
     0.2f,
     270,
     40,
     60,
     20,
     0,
     -50,
     16,
     4,
     6,
     kWhite,
     kWhiteFade,
     0.05f,
     8,
     8,
     kBlendNormal},
    {"DT_eating_1",
     -1,
     30,
     0.7f,
     0.2f,
     270,
     50,
     90,
     30,
     0,
     -200,
     12,
     4,
     6,
     {0.95f, 0.6f, 0.2f, 1.0f},
     {0.8f, 0.45f, 0.1f, 0.0f},
     0.1f,
     10,
     4,
     kBlendNormal},
    {"L3_spray", -1, 60, 0.5f, 0.1f,   90,         15,    240, 40, 0,
     0,          14, 4,  30,   kWater, kWaterFade, 0.05f, 2,   2,  kBlendNormal},
    {"L3_bubblesSoap",          -1,         40,    1.2f, 0.3f, 90,          60, 40, 20, 0, 30, 20, 10, 26,
     {0.9f, 0.95f, 1.0f, 0.8f}, kWhiteFade, 0.05f, 20,   20,   kBlendNormal},
    {"DT_Dust_Particle",
     -1,
     40,
     0.8f,
     0.2f,
     90,
     90,
     70,
     30,
     0,
     -60,
     16,
     6,
     24,
     kDust,
     kDustFade,
     0.1f,
     10,
     10,
     kBlendNormal,
     Emitter::Gravity,
     Position::Free,
     Texture::DotFile},
    {"DT_hairCutting",
     -1,
     40,
     0.9f,
     0.2f,
     270,
     60,
     100,
     30,
     0,
     -300,
     10,
     4,
     8,
     {0.1f, 0.1f, 0.1f, 1.0f},
     {0.1f, 0.1f, 0.1f, 0.0f},
     0.05f,
     6,
     6,
     kBlendNormal},
    {"DT_Green_hairCutting",
     -1,
     40,
     0.9f,
     0.2f,
     270,
     60,
     100,
     30,
     0,
     -300,
     10,
     4,
     8,
     {0.2f, 0.6f, 0.2f, 1.0f},
     {0.15f, 0.45f, 0.15f, 0.0f},
     0.05f,
     6,
     6,
     kBlendNormal},
    {"L1_Dust", -1, 50, 1.0f, 0.3f,  90,        70,   90, 30, 0,
     -100,      18, 6,  30,   kDust, kDustFade, 0.1f, 20, 6,  kBlendNormal},
    {"L2_Bubbles",
     -1,
     40,
     1.5f,
     0.4f,
     90,
     20,
     60,
     20,
     0,
     20,
     14,
     6,
     20,
     {0.7f, 0.85f, 1.0f, 0.8f},
     kWaterFade,
     0.05f,
     30,
     4,
     kBlendNormal,
     Emitter::Gravity,
     Position::Free,
     Texture::DotFile},
    {"DT_9_laser",
     -1,
     50,
     0.3f,
     0.05f,
     270,
     5,
     120,
     20,
     0,
     0,
     16,
     4,
     4,
     {1.0f, 0.15f, 0.1f, 1.0f},
     {1.0f, 0.3f, 0.2f, 0.0f},
     0.05f,
     2,
     2,
     kBlendAdd,
     Emitter::Gravity,
     Position::Grouped},
    {"DT_5_shower", -1, 80, 0.7f, 0.1f,   270,        20,    260, 40, 0,
     -300,          10, 4,  6,    kWater, kWaterFade, 0.05f, 14,  2,  kBlendNormal},
    {"DT_Steam", -1,    40, 1.4f, 0.3f,        90, 25, 70, 20, 0, 20, 20, 8, 50, {0.92f, 0.92f, 0.95f, 0.7f},
     kWhiteFade, 0.02f, 8,  4,    kBlendNormal},
    {"DT_Dettol_drop_part",
     -1,
     20,
     0.8f,
     0.1f,
     270,
     5,
     60,
     10,
     0,
     -400,
     12,
     2,
     10,
     {0.85f, 0.55f, 0.15f, 1.0f},
     {0.85f, 0.55f, 0.15f, 0.2f},
     0.02f,
     1,
     1,
     kBlendNormal},
    {"DT_Shampoo_part",
     -1,
     40,
     1.0f,
     0.3f,
     90,
     80,
     50,
     20,
     0,
     10,
     18,
     8,
     24,
     {1.0f, 0.75f, 0.9f, 0.85f},
     {1.0f, 0.9f, 1.0f, 0.0f},
     0.05f,
     16,
     10,
     kBlendNormal},
};

// A white dot whose alpha falls off smoothly to the edge; premultiplied, so every channel is alpha.
eng::Image softDot() {
    // The image is 32 pixels wide, so its centre falls between pixels, at 15.5, and the dot comes
    // out symmetrical.
    eng::Image image(kDotSize, kDotSize);
    const double c = (kDotSize - 1) / 2.0, r = kDotSize / 2.0;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Distance from the centre as a share of the radius: 0 in the middle, 1 at the rim,
            // and above 1 in the corners.
            const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / r;
            // Squaring makes the fall-off flatten towards the rim, so no hard edge shows. Pixel
            // (15, 15) has d of about 0.044, so t is about 0.914 and alpha 233. Corner (0, 0) has
            // d of about 1.37; without the test for d >= 1 the square would turn positive again
            // and light up the corners.
            const double t = d >= 1 ? 0 : (1 - d) * (1 - d);
            const auto a = static_cast<uint8_t>(std::lround(255 * t));
            image.row(y)[x] = eng::packPixel(a, a, a, a);
        }
    return image;
}

// Compresses the whole input in one call and returns a complete gzip stream. The header zlib
// writes by default carries no modification time, so the time of the run does not get into the
// output.
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data) {
    z_stream z{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip wrapper instead of its own zlib
    // one.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for this stream's settings, so it has to come after
    // deflateInit2. With that much room a single deflate call with Z_FINISH can complete the
    // stream, and no output loop is needed.
    std::vector<uint8_t> out(deflateBound(&z, data.size()) + 32);
    // zlib declares next_in without const by default, but deflate only reads the input.
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case; cut it to the bytes actually produced, or the
    // unused zeros would be encoded too.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Encodes without line breaks, padding the end with = so that the length is a multiple of four.
// Empty input gives an empty string.
std::string base64(const std::vector<uint8_t>& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        // Packs three bytes into 24 bits, first byte highest, which are then read as four 6-bit
        // digits. Bytes past the end count as zero.
        const uint32_t n = (uint32_t(data[i]) << 16) |
                           (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? uint32_t(data[i + 2]) : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        // The last two digits exist only if their byte does. The single byte 0x4D gives digits 19
        // and 16, then two pads: TQ==.
        out += i + 1 < data.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Numbers are written with at most four decimals and no trailing zeros, so the text never depends
// on how a platform prints floats.
std::string number(double v) {
    // Rounding to four decimals also hides float noise: 0.3f widened to double is about
    // 0.300000012, yet it is written as 0.3.
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    // The zero-stripping loop stops at the decimal point, which protects the zeros of whole
    // numbers: 100.0000 becomes 100. with its point, and then 100.
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 rounds to -0.0000 and is stripped to -0, which is written
    // as plain 0.
    return s == "-0" ? "0" : s;
}

// Builds the text of one file. The lambdas below fill a map from key to finished XML element, and
// the text is put together only at the end, so the order of the calls does not matter and setting
// a key twice would keep the later value.
std::string plist(const Look& look, const std::string& embeddedDot) {
    std::map<std::string, std::string> keys;  // sorted, so the file is stable
    auto real = [&](const std::string& k, double v) { keys[k] = "<real>" + number(v) + "</real>"; };
    auto integer = [&](const std::string& k, int v) {
        keys[k] = "<integer>" + std::to_string(v) + "</integer>";
    };
    // Strings go in without XML escaping. Base64 digits and the dot's file name need none, but a
    // value with & or < would break the file.
    auto text = [&](const std::string& k, const std::string& v) { keys[k] = "<string>" + v + "</string>"; };
    // Writes the eight keys of one colour. Red, green and blue share a single variance and alpha
    // gets none, so the random tint never changes the opacity.
    auto colour = [&](const std::string& prefix, Rgba c, float var) {
        real(prefix + "Red", c.r);
        real(prefix + "Green", c.g);
        real(prefix + "Blue", c.b);
        real(prefix + "Alpha", c.a);
        real(prefix + "VarianceRed", var);
        real(prefix + "VarianceGreen", var);
        real(prefix + "VarianceBlue", var);
        real(prefix + "VarianceAlpha", 0);
    };

    integer("maxParticles", look.maxParticles);
    real("duration", look.duration);
    real("particleLifespan", look.life);
    real("particleLifespanVariance", look.lifeVar);
    real("angle", look.angle);
    real("angleVariance", look.angleVar);
    real("speed", look.speed);
    real("speedVariance", look.speedVar);
    real("gravityx", look.gravityX);
    real("gravityy", look.gravityY);
    real("radialAcceleration", 0);
    real("radialAccelVariance", 0);
    real("tangentialAcceleration", 0);
    real("tangentialAccelVariance", 0);
    // The enum's number itself goes into the file; so does the one for positionType further down.
    integer("emitterType", static_cast<int>(look.emitter));
    real("maxRadius", look.maxRadius);
    // Derived, not stored in Look: a tenth of the radius, so 160 gives 16.
    real("maxRadiusVariance", look.maxRadius / 10);
    real("minRadius", look.minRadius);
    real("minRadiusVariance", 0);
    real("rotatePerSecond", look.rotatePerSecond);
    // A quarter of the rotation, so 180 gives 45.
    real("rotatePerSecondVariance", look.rotatePerSecond / 4);
    real("sourcePositionVariancex", look.sourceVarX);
    real("sourcePositionVariancey", look.sourceVarY);
    real("startParticleSize", look.startSize);
    real("startParticleSizeVariance", look.startSizeVar);
    real("finishParticleSize", look.finishSize);
    real("finishParticleSizeVariance", 0);
    real("rotationStart", 0);
    real("rotationStartVariance", 0);
    real("rotationEnd", 0);
    real("rotationEndVariance", 0);
    colour("startColor", look.start, look.colourVar);
    // Only the start colour varies; the finish colour is the same for each particle of a look.
    colour("finishColor", look.finish, 0);
    integer("blendFuncSource", 0x0302);  // SRC_ALPHA
    integer("blendFuncDestination", look.blendDst);
    integer("positionType", static_cast<int>(look.position));
    // A DotFile look carries no image data and relies on the dot that runParticles writes beside
    // it. An Embedded look carries the picture itself as base64 of gzip of PNG.
    if (look.texture == Texture::DotFile) {
        text("textureFileName", kDotFile);
    } else {
        text("textureFileName", "");
        text("textureImageData", embeddedDot);
    }

    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // The map iterates in key order, which makes the file independent of the order of the calls
    // above.
    for (const auto& [k, v] : keys) out += "    <key>" + k + "</key>\n    " + v + "\n";
    out += "</dict>\n</plist>\n";
    return out;
}

// Replaces the file with exactly these bytes; the string serves as a byte container, for the PNG
// as well as for the XML.
bool writeFile(const fs::path& path, const std::string& bytes) {
    // Without binary mode some platforms would turn each newline byte into CRLF, which would
    // corrupt the PNG and make the XML differ between systems.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays in the failed state, so this test covers the open too.
    return bool(out);
}

}  // namespace

int runParticles(int argc, char** argv) {
    const auto opts = Options::parse(argc, argv, {"--out"});
    const auto outDir = opts.get("--out");
    if (!opts.errors.empty() || !outDir) {
        for (const auto& e : opts.errors) std::fprintf(stderr, "asset-gen particles: %s\n", e.c_str());
        std::fprintf(stderr, "usage: asset-gen particles --out DIR\n");
        return 2;
    }
    std::error_code ec;
    // The error code is not looked at: if the directory cannot be made, the writes below fail and
    // are reported. A directory that already exists is no error.
    fs::create_directories(*outDir, ec);

    // The dot is encoded once; the shared file and the embedded copies all come from these same
    // bytes.
    const auto dotPng = eng::encodePng(softDot());
    bool ok = writeFile(fs::path(*outDir) / kDotFile, std::string(dotPng.begin(), dotPng.end()));
    const auto embedded = base64(gzip(dotPng));
    // The write stands before && ok on purpose: with the operands swapped, the first failure would
    // short-circuit and the remaining files would not be attempted.
    for (const auto& look : kLooks)
        ok = writeFile(fs::path(*outDir) / (std::string(look.name) + ".plist"), plist(look, embedded)) && ok;
    if (!ok) {
        std::fprintf(stderr, "asset-gen particles: cannot write into %s\n", outDir->c_str());
        return 1;
    }
    // The count covers the particle files only; the dot is named separately.
    std::printf("asset-gen particles: %zu files and %s in %s\n", std::size(kLooks), kDotFile,
                outDir->c_str());
    return 0;
}
