/*
 * Checks how a particle system gets its picture, from base64 text through inflating and PNG
 * decoding up to the choice between sources. The first tests call the decoders directly with good,
 * damaged and oversized data. The fixture test then writes emitter files that offer different
 * sources and checks which picture wins and whether a log line appears. The final test covers the
 * soft dot used when no source works.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "eng/particle_texture.h"
#include "particle_fixture.h"

using eng::ParticleSystem;
using particles_test::base64;
using particles_test::compress;
using particles_test::ParticleTest;
using ::testing::HasSubstr;

namespace {

// Opaque red and fully transparent black are the same with straight or premultiplied alpha, so
// pictures can be compared exactly after a PNG round trip.
eng::Image checker(int w, int h) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, (x + y) % 2 ? eng::Color4B{255, 0, 0, 255} : eng::Color4B{0, 0, 0, 0});
    return img;
}

}  // namespace

TEST(Base64, DecodesStandardTextAndRefusesOtherCharacters) {
    struct Case {
        const char* text;
        // nullopt means the text was refused; an empty vector is a success without bytes, as for
        // empty text.
        std::optional<std::vector<uint8_t>> bytes;
    };
    // TWF carries 18 bits: two whole bytes and two spare bits, which are dropped. A lone T has 6
    // bits, too few for a byte, and is refused.
    const Case cases[] = {
        {"", std::vector<uint8_t>{}},
        {"TWFu", std::vector<uint8_t>{'M', 'a', 'n'}},
        {"TWE=", std::vector<uint8_t>{'M', 'a'}},
        {"TQ==", std::vector<uint8_t>{'M'}},
        {"TQ", std::vector<uint8_t>{'M'}},  // padding left out
        {" T W\nF u\r\n", std::vector<uint8_t>{'M', 'a', 'n'}},
        {"TWF", std::vector<uint8_t>{'M', 'a'}},
        {"T", std::nullopt},  // a lone character
        {"TW-u", std::nullopt},
        {"TQ==TQ==", std::nullopt},  // nothing after the padding
    };
    for (const Case& c : cases) EXPECT_EQ(eng::decodeBase64(c.text), c.bytes) << c.text;
}

TEST(EmbeddedImage, GzipZlibAndPlainPicturesDecodeAndBrokenOnesDoNot) {
    const eng::Image img = checker(6, 4);
    const std::vector<uint8_t> png = eng::encodePng(img);
    // The wrapper is not declared anywhere, so the decoder has to tell gzip, zlib and bare PNG
    // apart from the bytes.
    for (const std::string& text : {base64(compress(png, true)), base64(compress(png, false)), base64(png)}) {
        const auto decoded = eng::decodeEmbeddedParticleImage(text);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, img);
    }

    std::vector<uint8_t> gz = compress(png, true);
    // Each broken input fails at a different point: a stream that ends early, a sound stream
    // holding no picture, a byte flipped midway, and text that is not base64.
    const std::vector<uint8_t> cut(gz.begin(), gz.begin() + long(gz.size() / 2));
    const std::vector<uint8_t> notAnImage = compress(std::vector<uint8_t>(100, 'x'), true);
    std::vector<uint8_t> damaged = gz;
    damaged[damaged.size() / 2] ^= 0xff;
    for (const std::string& text : {base64(cut), base64(notAnImage), base64(damaged), std::string("!!!")})
        EXPECT_FALSE(eng::decodeEmbeddedParticleImage(text));

    // A picture that claims to be enormous is refused before any pixel is made.
    const std::vector<uint8_t> big = eng::encodePng(eng::Image(4096, 1));
    EXPECT_FALSE(eng::decodeEmbeddedParticleImage(base64(compress(big, true))));

    // Inflating stops at the limit instead of filling memory.
    const std::vector<uint8_t> zeros = compress(std::vector<uint8_t>(1 << 20, 0), true);
    EXPECT_FALSE(eng::inflateGzipOrZlib(zeros, 1000));
    // The limit is inclusive: output of exactly 1 << 20 bytes is accepted.
    EXPECT_TRUE(eng::inflateGzipOrZlib(zeros, 1 << 20));
}

TEST_F(ParticleTest, TextureComesFromARealFileThenTheEmbeddedPictureThenASoftDot) {
    const eng::Image fileImage = checker(8, 8);
    const eng::Image embedded = checker(4, 2);
    // The pictures differ in size, 8 x 8 against 4 x 2, so the width in each case identifies the
    // source that won.
    writeImage("particle_dot.png", fileImage);
    // This file is found by name but cannot be decoded, so the search has to go on to the embedded
    // picture, and without a log line.
    writeFile("fake.png", "II*\0 a tiff, which we cannot decode");
    const std::string data = "<string>" + base64(compress(eng::encodePng(embedded), true)) + "</string>";

    struct Case {
        const char* plist;
        std::map<std::string, std::string> keys;
        int width;  // 0: the soft dot
        bool logged;
    };
    const Case cases[] = {
        {"file.plist",
         {{"textureFileName", "<string>deep/path/particle_dot.png</string>"}, {"textureImageData", data}},
         8,
         false},
        {"embedded.plist",
         {{"textureFileName", "<string>not_there.png</string>"}, {"textureImageData", data}},
         4,
         false},
        {"undecodable.plist",
         {{"textureFileName", "<string>fake.png</string>"}, {"textureImageData", data}},
         4,
         false},
        {"nothing.plist", {{"textureFileName", "<string>not_there.png</string>"}}, 0, true},
        {"bad data.plist", {{"textureImageData", "<string>AAAA</string>"}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        writeFile(c.plist, particles_test::plist(c.keys));
        // Cleared after the file is written and the folder indexed, so that only lines from
        // creating the system are counted.
        logLines.clear();
        ParticleSystem* ps = ParticleSystem::create(c.plist);
        ASSERT_NE(ps->texture(), nullptr);
        const eng::Image& expected = c.width == 8 ? fileImage : c.width == 4 ? embedded : eng::softDotImage();
        EXPECT_EQ(ps->texture()->image(), expected);
        // Falling back to the embedded picture is silent; only ending at the soft dot is reported,
        // and exactly once.
        ASSERT_EQ(logLines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_THAT(logLines[0], HasSubstr("soft dot"));
        }
    }
}

TEST(SoftDot, IsAWhiteDotThatFadesToTheEdge) {
    const eng::Image& dot = eng::softDotImage();
    ASSERT_FALSE(dot.empty());
    const int c = dot.width() / 2;
    const eng::Color4B centre = dot.at(c, c);
    EXPECT_GT(centre.a, 200);
    EXPECT_EQ(centre.r, centre.a);  // premultiplied white
    EXPECT_EQ(dot.at(0, 0).a, 0);
    // c / 2 lies halfway between the left edge and the centre on the middle row, so this samples
    // the fade itself.
    EXPECT_LT(dot.at(c / 2, c).a, centre.a);
}
