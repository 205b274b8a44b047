/*
 * Checks how a picture name turns into a texture, and what sprites, frame animations, progress
 * bars and labels make of it. The Assets fixture writes small files to a temporary folder, points
 * the shared AssetLocator at it and then empties the shared TextureCache, so names resolve against
 * known content; teardown goes back in reverse order. The collected log lines show how often a
 * fallback was reported. The Placeholder tests call the painter directly and need no fixture.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "eng/assets.h"
#include "eng/label.h"
#include "eng/placeholder.h"
#include "eng/png.h"
#include "eng/progress_timer.h"
#include "eng/render_actions.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// An assets folder of its own: one real picture in a subfolder, a catalogue with one row, and a
// placeholder folder with one file.
class Assets : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()));
        fs::create_directories(dir / "pics");
        fs::create_directories(dir / "placeholder");
        // 3 x 5 differs from the 99 x 99 of this name's catalogue row and from the default 100 x
        // 100, so the size alone tells which source answered.
        Image real(3, 5, packPixel({10, 20, 30, 255}));
        ASSERT_TRUE(writePng(real, (dir / "pics" / "real.png").string()));
        ASSERT_TRUE(
            writePng(Image(7, 2, packPixel({1, 2, 3, 255})), (dir / "placeholder" / "held.png").string()));
        std::ofstream(dir / "catalog.tsv") << "# test catalogue\n"
                                           << "Watch.png\t27\t30\tlens\t00FF00\n"
                                           << "real.png\t99\t99\tsprite\t000000\n";
        // This name has no catalogue row, so once its bytes prove unreadable the expected size is
        // the default 100 x 100.
        std::ofstream(dir / "pics" / "broken.png") << "not a picture";
        AssetLocator::instance().setAssetsDir(dir.string());
        // The cache outlives a single test, so a texture kept under the same name from an earlier
        // folder could otherwise be served here.
        TextureCache::instance().clear();
    }
    void TearDown() override {
        TextureCache::instance().clear();
        // The locator lets go of the folder before it is deleted, and the base fixture, set up
        // first, is torn down last.
        AssetLocator::instance().setAssetsDir("");
        fs::remove_all(dir);
        RenderFixture::TearDown();
    }
    int assetLines(std::string_view word) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test; the resulting bool adds 0 or 1.
        for (const auto& l : logs) n += l.rfind("asset:", 0) == 0 && l.find(word) != std::string::npos;
        return n;
    }
    fs::path dir;
};

TEST_F(Assets, ImagesResolveFileThenPlaceholderFolderThenCatalogueThenDefault) {
    struct Case {
        const char* name;
        Size size;
        bool placeholder;
    } cases[] = {
        {"real.png", {3, 5}, false},    // a real file wins over its catalogue row
        {"held.png", {7, 2}, false},    // from placeholder/
        {"Watch.png", {27, 30}, true},  // painted at the catalogue size
        {"nowhere.png", {100, 100}, true},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::create(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->contentSize(), c.size) << c.name;
        EXPECT_EQ(s->texture()->isPlaceholder(), c.placeholder) << c.name;
        // The sprite reports the name it was asked for, even when a painted placeholder stands in.
        EXPECT_EQ(s->textureName(), c.name);
    }
    EXPECT_EQ(Sprite::create("real.png")->texture()->image().at(1, 1), (Color4B{10, 20, 30, 255}));
    // The painted lens is a usable stencil: opaque in the middle, clear in the corners.
    Texture* lens = Sprite::create("Watch.png")->texture();
    // (13, 15) is the middle of the 27 x 30 picture.
    EXPECT_EQ(lens->image().at(13, 15).a, 255);
    EXPECT_EQ(lens->image().at(0, 0).a, 0);
    // One "missing" line per name, however often it is asked for.
    Sprite::create("nowhere.png");
    // Emptying the cache forces a fresh lookup, so the count of 1 shows that the report is
    // remembered outside the texture cache. With the loop above, the name is requested three
    // times.
    TextureCache::instance().clear();
    Sprite::create("nowhere.png");
    EXPECT_EQ(assetLines("nowhere.png"), 1);
}

TEST_F(Assets, SizeComesFromTheHeaderAndACorruptFileStillDraws) {
    Sprite* s = Sprite::create("real.png");
    EXPECT_FALSE(s->texture()->isLoaded());  // size known, nothing decoded yet
    Sprite* broken = Sprite::create("broken.png");
    EXPECT_EQ(broken->contentSize(), Size(100, 100));
    // Asking for the pixels must give a picture of the size already reported, so a layout based on
    // that size still fits.
    EXPECT_EQ(broken->texture()->image().width(), 100);
    EXPECT_GE(assetLines("broken.png"), 1);
}

TEST_F(Assets, SetTextureMakesTheBoxFollowThePicture) {
    Sprite* s = Sprite::create("real.png");
    s->setPosition(50, 50);
    s->setTexture("Watch.png");
    EXPECT_EQ(s->contentSize(), Size(27, 30));
    // The position is the centre of the box: 50 - 27 / 2 = 36.5 and 50 - 30 / 2 = 35. A box left
    // at 3 x 5 would start at (48.5, 47.5).
    EXPECT_EQ(s->boundingBox(), Rect(36.5f, 35, 27, 30));
    s->setFlippedX(true);
    EXPECT_EQ(s->boundingBox(), Rect(36.5f, 35, 27, 30));
}

TEST_F(Assets, FrameAnimationShowsEachFrameInTurn) {
    Sprite* s = Sprite::create("held.png");
    FrameAnimation* anim = FrameAnimation::create({"real.png", "Watch.png"}, 0.5, 2, true);
    // Two frames of 0.5 s, played twice, last 2 x 0.5 x 2 = 2 s.
    EXPECT_DOUBLE_EQ(anim->duration(), 2.0);
    // The test steps the action by hand, so it holds a reference of its own from before the start
    // until after stop().
    anim->retain();
    anim->startWithTarget(s);
    anim->step(0);
    EXPECT_EQ(s->textureName(), "real.png");
    EXPECT_EQ(s->contentSize(), Size(3, 5));
    // step() takes the time since the previous call, so the running total here goes 0, 0.5, 1.0,
    // 2.0.
    anim->step(0.5);
    EXPECT_EQ(s->textureName(), "Watch.png");
    anim->step(0.5);
    EXPECT_EQ(s->textureName(), "real.png");  // second loop
    anim->step(1.0);
    EXPECT_TRUE(anim->isDone());
    EXPECT_EQ(s->textureName(), "Watch.png");
    anim->stop();
    EXPECT_EQ(s->textureName(), "held.png");  // restored
    anim->release();
}

TEST_F(Assets, ProgressToRunsFromTheCurrentPercentage) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("Watch.png"));
    bar->setPercentage(20);
    ProgressTo* to = ProgressTo::create(3, 100);
    to->retain();
    to->startWithTarget(bar);
    to->step(0);
    to->step(1.5);
    // Halfway through the 3 s the bar has covered half of the 80 points left: 20 + 0.5 x 80 = 60.
    // Starting from 0 would give 50.
    EXPECT_FLOAT_EQ(bar->percentage(), 60);
    to->step(1.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    to->stop();
    to->release();
}

TEST_F(Assets, LabelSizeFollowsTheTextAndLines) {
    Label* one = Label::createWithTTF("Open", "KT_arialbd.ttf", 50);
    Label* wider = Label::createWithTTF("Open level", "KT_arialbd.ttf", 50);
    Label* two = Label::createWithTTF("Open\nOpen", "KT_arialbd.ttf", 50);
    EXPECT_GT(one->contentSize().width, 50);
    EXPECT_GT(wider->contentSize().width, one->contentSize().width);
    // The widest line sets the width, and here both lines are the same word.
    EXPECT_EQ(two->contentSize().width, one->contentSize().width);
    EXPECT_EQ(two->contentSize().height, 2 * one->contentSize().height);
    EXPECT_GE(one->contentSize().height, 50);
    EXPECT_LE(one->contentSize().height, 70);
    // Fixed dimensions replace the measured size, however little of the box the text fills.
    Label* boxed = Label::createWithTTF("x", "JX_Font.ttf", 90, {300, 200});
    EXPECT_EQ(boxed->contentSize(), Size(300, 200));
    // A font nobody has falls back and is logged once.
    Label* unknown = Label::createWithTTF("abc", "no_such_font.ttf", 20);
    Label::createWithTTF("abc", "no_such_font.ttf", 20);
    EXPECT_GT(unknown->contentSize().width, 0);
    EXPECT_EQ(assetLines("no_such_font.ttf"), 1);
}

TEST_F(Assets, LabelDrawsItsTextColourOutlineAndShadow) {
    Label* l = Label::createWithTTF("II", "KT_arialbd.ttf", 30);
    l->setTextColor({255, 255, 255, 255});
    l->enableOutline({255, 0, 0, 255}, 2);
    l->enableShadow({0, 0, 255, 255}, {4, -4}, 0);
    l->setAnchorPoint({0, 0});
    // With the anchor at the bottom-left corner, starting at 4 leaves room for the outline and for
    // a shadow moved 4 down.
    l->setPosition(4, 4);
    scene->addChild(l);
    const Image img = frame();
    bool white = false, red = false, blue = false;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Only exact colours count, so each of the three layers needs at least one fully
            // covered pixel; blended edges do not help.
            const Color4B c = img.at(x, y);
            white |= c == Color4B{255, 255, 255, 255};
            red |= c == Color4B{255, 0, 0, 255};
            blue |= c == Color4B{0, 0, 255, 255};
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

// A leading DT_, vq_ or L2_ goes, later underscores become spaces and numbers stay. A name without
// such a prefix loses just its extension.
TEST(Placeholder, ShortNamesDropPrefixAndExtension) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"DT_Use_Tool_3.png", "Use Tool 3"},
                 {"vq_dino_4.png", "dino 4"},
                 {"L2_Rope.png", "Rope"},
                 {"Frame.png", "Frame"},
                 {"Panel Entry.png", "Panel Entry"}};
    for (const Case& c : cases) EXPECT_EQ(PlaceholderPainter::shortName(c.in), c.out);
}

TEST(Placeholder, PaintingIsDeterministicAndFollowsTheKind) {
    CatalogueEntry e;
    e.width = 80;
    e.height = 60;
    e.colour = {200, 40, 40, 255};
    e.kind = AssetKind::Target;
    const Image a = PlaceholderPainter::paint("DT_Tool_Dirt_1.png", e);
    EXPECT_EQ(a, PlaceholderPainter::paint("DT_Tool_Dirt_1.png", e));
    EXPECT_EQ(a.width(), 80);
    EXPECT_EQ(a.at(0, 0).a, 0);     // ellipse: clear corners
    // The 200 is the alpha at the left end of the middle row, lower than the entry's own 255; it
    // is not the red channel, which happens to be 200 too.
    EXPECT_EQ(a.at(5, 30).a, 200);  // translucent body
    e.kind = AssetKind::Blocker;
    // Black stays 0, 0, 0 whether or not it is multiplied by alpha, so the two opposite corners
    // can be compared exactly.
    e.colour = {0, 0, 0, 150};
    const Image b = PlaceholderPainter::paint("DT_Black.png", e);
    EXPECT_EQ(b.at(0, 0), (Color4B{0, 0, 0, 150}));
    EXPECT_EQ(b.at(79, 59), (Color4B{0, 0, 0, 150}));
}

}  // namespace
}  // namespace eng::test
