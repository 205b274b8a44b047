/*
 * Checks which part of its picture a ProgressTimer bar shows, by rendering it through the
 * fixture's scene and reading pixels back. The 10 x 40 sprite is centred on (20, 24), so 1% of its
 * height is 0.4 rows. Midpoint, change rate and percentage together select the visible part, and
 * each frame() call renders the scene anew, so it has to follow the setters. Expected rows count
 * up from the bar's bottom while image rows run down, hence the flip by image height.
 */
#include <limits>

#include "eng/progress_timer.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using ProgressBar = RenderFixture;

// Rows (design y) of a 10 x 40 bar at (15, 4)-(25, 44) that show the bar, read up the middle column.
std::vector<bool> filledRows(const Image& img) {
    std::vector<bool> rows;
    for (int y = 4; y < 44; ++y) rows.push_back(img.at(20, img.height() - 1 - y) == kGreen);
    return rows;
}
std::vector<bool> span(int from, int to) {  // rows [from, to) of the bar's 40 are filled
    std::vector<bool> rows(40, false);
    for (int i = from; i < to; ++i) rows[i] = true;
    return rows;
}

// The midpoint places the visible 40 * percent / 100 rows: 25% gives 10 rows, [0, 10) for midpoint
// y 0 and [30, 40) for y 1, and 50% around 0.5 gives [10, 30). With rate {1, 0} the cut runs along
// x instead and leaves x 17.5 to 22.5, so the column read at x = 20 is still full.
TEST_F(ProgressBar, MidpointAndRateDecideWhereTheBarFillsFrom) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        std::vector<bool> rows;
    } cases[] = {
        {"bottom-up at a quarter", {0.5f, 0}, {0, 1}, 25, span(0, 10)},
        {"bottom-up full", {0.5f, 0}, {0, 1}, 100, span(0, 40)},
        {"empties from the top when lowered", {0, 0}, {0, 1}, 75, span(0, 30)},
        {"fills from the top", {0, 1}, {0, 1}, 25, span(30, 40)},
        {"from the middle outwards", {0.5f, 0.5f}, {0, 1}, 50, span(10, 30)},
        {"empty", {0.5f, 0}, {0, 1}, 0, span(0, 0)},
        {"rate 0 on the axis: always whole", {0.5f, 0}, {1, 0}, 50, span(0, 40)},
    };
    Sprite* barSprite = Sprite::createWithTexture(solidTexture(10, 40, kGreen));
    ProgressTimer* bar = ProgressTimer::create(barSprite);
    bar->setPosition(20, 24);
    scene->addChild(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(filledRows(frame()), c.rows);
        // The box stays that of the whole sprite, even at 0 percent.
        EXPECT_EQ(bar->boundingBox(), Rect(15, 4, 10, 40));
    }
}

TEST_F(ProgressBar, ShowsTheMatchingPartOfThePicture) {
    // Lower half red, upper half blue: a bar that fills from the top shows blue first.
    Image pic(10, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 10; ++x) pic.set(x, y, y < 20 ? kBlue : kRed);  // row 0 is the top
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(Texture::createFromImage("two", pic)));
    bar->setPosition(20, 24);
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(50);
    scene->addChild(bar);
    // The top 50% is y 24 to 43, so y = 25 lies just inside the cut and y = 20 below it.
    const Image img = frame();
    EXPECT_EQ(at(img, 20, 40), kBlue);
    EXPECT_EQ(at(img, 20, 25), kBlue);
    EXPECT_EQ(at(img, 20, 20), kBlack);
    // From the bottom: the red half.
    bar->setMidpoint({0.5f, 0});
    EXPECT_EQ(at(frame(), 20, 10), kRed);
    EXPECT_EQ(at(frame(), 20, 30), kBlack);
}

TEST_F(ProgressBar, PercentageIsClampedAndKeepsFractions) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 40, kGreen)));
    struct Case {
        float in, out;
    } cases[] = {{-5, 0},          {0.28f, 0.28f}, {11.11f, 11.11f},
                 {99.94f, 99.94f}, {250, 100},     {std::numeric_limits<float>::infinity(), 100}};
    // The comparison is exact: a value inside 0 to 100 must come back as the same float, not
    // rounded to a whole percent.
    for (const Case& c : cases) {
        bar->setPercentage(c.in);
        EXPECT_EQ(bar->percentage(), c.out) << c.in;
    }
}

TEST_F(ProgressBar, TagOpacityAndVisibilityWorkAsOnAnyNode) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 40, kGreen)));
    bar->setPosition(20, 24);
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(100);
    scene->addChild(bar, 0, 77);
    EXPECT_EQ(scene->childByTag(77), bar);
    bar->setOpacity(0);
    EXPECT_EQ(at(frame(), 20, 20), kBlack);
    // Opacity goes back to full first, so the next black pixel can only come from the visibility
    // flag.
    bar->setOpacity(255);
    bar->setVisible(false);
    EXPECT_EQ(at(frame(), 20, 20), kBlack);
    bar->setVisible(true);
    EXPECT_EQ(at(frame(), 20, 20), kGreen);
}

}  // namespace
}  // namespace eng::test
