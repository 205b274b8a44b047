/*
 * Checks how a file name becomes a picture: which file wins among several, what serves a missing
 * one, and when placeholder pixels are made. Setup fills a temporary folder with real pictures,
 * then points the locator at it. Each picture has its own size, so a sprite's content size tells
 * which file was chosen.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "eng/assets.h"
#include "eng/png.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// An assets folder holding only real pictures: no catalogue, no placeholder folder of its own.
class AssetLookup : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        dir = fs::temp_directory_path() / ("asset_lookup_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // b_later is created and filled before a_first, so a result that followed creation order
        // would differ from path order.
        for (const char* sub : {"b_later", "a_first", "a_first/deeper"}) fs::create_directories(dir / sub);
        picture("b_later/twin.png", 5, 5, kRed);
        picture("a_first/twin.png", 3, 3, kGreen);
        picture("a_first/deeper/only.png", 6, 4, kBlue);
        // The pictures are already in place here, since the locator indexes the folder when it is
        // set up.
        AssetLocator::instance().setAssetsDir(dir.string());
        TextureCache::instance().clear();
    }
    void TearDown() override {
        TextureCache::instance().clear();
        AssetLocator::instance().setAssetsDir("");
        fs::remove_all(dir);
        RenderFixture::TearDown();
    }
    void picture(const std::string& rel, int w, int h, Color4B c) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(writePng(Image(w, h, packPixel(c)), (dir / rel).string()));
    }
    fs::path dir;
};

TEST_F(AssetLookup, DuplicateNamesResolveToTheFirstPathWithOneLine) {
    Sprite* s = Sprite::create("twin.png");
    // 3 x 3 is the copy in a_first; the one in b_later is 5 x 5.
    EXPECT_EQ(s->contentSize(), Size(3, 3));
    EXPECT_EQ(s->texture()->image().at(1, 1), kGreen);
    int duplicates = 0;
    for (const auto& l : logs) duplicates += l.find("duplicate") != std::string::npos;
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(Sprite::create("only.png")->contentSize(), Size(6, 4));  // found however deep
}

TEST_F(AssetLookup, DirectoryPartsOfANameAreIgnored) {
    EXPECT_EQ(AssetLocator::instance().findFile("textures/fx/only.png"),
              std::optional<std::string>((dir / "a_first/deeper/only.png").string()));
    // Nothing remains once the directory part is dropped, so there is no name to find.
    EXPECT_FALSE(AssetLocator::instance().findFile("textures/"));
}

TEST_F(AssetLookup, AFolderWithoutCatalogueOrPlaceholdersBorrowsTheRepositorys) {
    // The repository's catalogue still sizes the pictures this folder lacks...
    Sprite* watch = Sprite::create("DT_Watch.png");
    // No file in this folder has that name, so the size must come from the borrowed catalogue.
    EXPECT_EQ(watch->contentSize(), Size(270, 270));
    EXPECT_TRUE(watch->texture()->isPlaceholder());
    // ...and its placeholder folder still serves the generated files.
    EXPECT_TRUE(AssetLocator::instance().findFile("dino_1.json"));
    for (const auto& l : logs) EXPECT_EQ(l.find("DT_Watch"), std::string::npos) << l;
}

TEST_F(AssetLookup, RealFilesBeatTheOwnPlaceholderFolder) {
    fs::create_directories(dir / "placeholder");
    picture("placeholder/only.png", 9, 9, kBlack);
    picture("placeholder/spare.png", 7, 7, kBlack);
    // Setup indexed the folder before the placeholder pictures existed, so it has to be set again.
    AssetLocator::instance().setAssetsDir(dir.string());
    // 6 x 4 is the real picture, which beats the 9 x 9 placeholder. spare.png has no real
    // counterpart, so its placeholder is used.
    EXPECT_EQ(Sprite::create("only.png")->contentSize(), Size(6, 4));
    EXPECT_EQ(Sprite::create("spare.png")->contentSize(), Size(7, 7));
    // The placeholder folder is not part of the real files: no duplicate was reported for it.
    for (const auto& l : logs) EXPECT_EQ(l.find("only.png"), std::string::npos) << l;
}

TEST_F(AssetLookup, PlaceholdersAreSizedFirstAndPaintedOnFirstUse) {
    Sprite* watch = Sprite::create("DT_Watch.png");
    // The size is known before any pixels exist; drawing the sprite in a frame is what loads them.
    EXPECT_FALSE(watch->texture()->isLoaded());
    watch->setPosition(kW / 2, kH / 2);
    scene->addChild(watch);
    frame();
    EXPECT_TRUE(watch->texture()->isLoaded());
    EXPECT_EQ(watch->texture()->image().width(), 270);
    // A name nobody knows: 100 x 100 magenta.
    Sprite* unknown = Sprite::create("no_row_for_this.png");
    EXPECT_EQ(unknown->contentSize(), Size(100, 100));
    // This sprite never enters the scene, so asking for the image has to produce the pixels by
    // itself.
    const Image& img = unknown->texture()->image();
    int magenta = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) magenta += img.at(x, y) == Color4B{255, 0, 255, 255};
    // More than 5000 of the 10000 pixels must be magenta, which leaves room for other marks on the
    // placeholder.
    EXPECT_GT(magenta, 100 * 100 / 2);
}

}  // namespace
}  // namespace eng::test
