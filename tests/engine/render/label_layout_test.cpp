#include "eng/label.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

// The box of the pixels a drawing changed, in design units (y up).
struct Ink {
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
    bool empty() const { return count == 0; }
};
Ink inkOf(const Image& img) {
    Ink k;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.at(x, y) == kBlack) continue;
            const int dy = img.height() - 1 - y;
            k.minX = std::min(k.minX, x), k.maxX = std::max(k.maxX, x);
            k.minY = std::min(k.minY, dy), k.maxY = std::max(k.maxY, dy);
            ++k.count;
        }
    return k;
}

class LabelLayout : public RenderFixture {
  protected:
    // A label with anchor (0, 0) at the origin, drawn alone.
    Ink draw(Label* l) {
        l->setAnchorPoint({0, 0});
        l->setTextColor({255, 255, 255, 255});
        scene->addChild(l);
        const Ink ink = inkOf(frame());
        l->removeFromParent();
        return ink;
    }
};

TEST_F(LabelLayout, AlignmentPlacesTheTextInsideFixedDimensions) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
    };
    const Size box{60, 44};
    std::vector<Ink> inks;
    for (Case c : {Case{TextHAlign::Left, TextVAlign::Top}, Case{TextHAlign::Center, TextVAlign::Center},
                   Case{TextHAlign::Right, TextVAlign::Bottom}}) {
        Label* l = Label::createWithTTF("ii", "KT_arialbd.ttf", 12, box, c.h, c.v);
        EXPECT_EQ(l->contentSize(), box);
        inks.push_back(draw(l));
        ASSERT_FALSE(inks.back().empty());
    }
    const Ink &topLeft = inks[0], &centre = inks[1], &bottomRight = inks[2];
    EXPECT_LT(topLeft.minX, 6);
    EXPECT_GT(topLeft.maxY, 44 - 8);
    EXPECT_GT(bottomRight.maxX, 60 - 6);
    EXPECT_LT(bottomRight.minY, 8);
    // Centred by advance and line height, so the ink may sit a side bearing off the middle.
    EXPECT_NEAR(centre.minX, 59 - centre.maxX, 3.5);
    EXPECT_NEAR(centre.minY, 43 - centre.maxY, 3.5);
    // setAlignment moves an existing label the same way.
    Label* moved = Label::createWithTTF("ii", "KT_arialbd.ttf", 12, box);
    moved->setAlignment(TextHAlign::Right, TextVAlign::Bottom);
    const Ink again = draw(moved);
    EXPECT_EQ(again.minX, bottomRight.minX);
    EXPECT_EQ(again.minY, bottomRight.minY);
}

TEST_F(LabelLayout, LinesOfAMultiLineLabelAlignOneByOne) {
    // The short second line sits at the left, centred or right under the long first one.
    std::vector<int> secondLineLeft;
    for (TextHAlign h : {TextHAlign::Left, TextHAlign::Center, TextHAlign::Right}) {
        Label* l = Label::createWithTTF("iiiiii\ni", "KT_arialbd.ttf", 14, {0, 0}, h);
        l->setAnchorPoint({0, 0});
        l->setTextColor({255, 255, 255, 255});
        scene->addChild(l);
        const Image img = frame();
        l->removeFromParent();
        int left = -1;
        for (int x = 0; x < kW && left < 0; ++x)
            for (int y = 0; y < 10 && left < 0; ++y)  // the bottom line
                if (at(img, x, y) != kBlack) left = x;
        secondLineLeft.push_back(left);
    }
    EXPECT_LT(secondLineLeft[0], secondLineLeft[1]);
    EXPECT_LT(secondLineLeft[1], secondLineLeft[2]);
}

TEST_F(LabelLayout, BoldThickensARegularFaceAndItalicsLeanTheText) {
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const Ink plain = draw(Label::createWithTTF("I", regular, 30));
    Label* boldLabel = Label::createWithTTF("I", regular, 30);
    boldLabel->enableBold();
    const Ink bold = draw(boldLabel);
    EXPECT_GT(bold.count, plain.count + 20);
    EXPECT_GE(boldLabel->contentSize().width, Label::createWithTTF("I", regular, 30)->contentSize().width);

    // An upright "I" has the same left edge at its top and bottom; a leaning one is further right at
    // the top.
    Label* leaning = Label::createWithTTF("I", regular, 30);
    leaning->enableItalics();
    leaning->setAnchorPoint({0, 0});
    leaning->setTextColor({255, 255, 255, 255});
    scene->addChild(leaning);
    const Image img = frame();
    const Ink ink = inkOf(img);
    auto leftAt = [&](int y) {
        for (int x = 0; x < kW; ++x)
            if (at(img, x, y) != kBlack) return x;
        return -1;
    };
    const int rise = ink.maxY - ink.minY;
    EXPECT_GE(leftAt(ink.maxY - 1) - leftAt(ink.minY + 1), int(0.2 * rise) - 2);
}

}  // namespace
}  // namespace eng::test
